#pragma once
// WorkshopUpgradeProgress: the workshop's progress bar on the home screen.
// It shows currentProgress; when the stored progress (GamePrefs
// WorkshopUpgradeProgress) has moved on since, the bar runs up to it once
// the screen has been up a frame and no popup is open: a short pause, a
// pulse of root, the fill, and when it reaches full the upgrade popup opens
// (only while a decoration is still to come).
//
// progressFillBack shows the target while the bar runs; OnRunChanged tells
// the home screen when running starts and stops.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/uikit/AbstractTextSetter.h"

class WorkshopUpgradeProgress : public engine::Behaviour {
 public:
  static constexpr float kPulseScale = 1.35f;
  static constexpr float kPulseSeconds = 0.25f;
  static constexpr float kFillSeconds = 0.5f;

  engine::Ref<engine::Transform> root;  // pulses while the bar runs
  engine::Ref<TarsinExtra::AbstractTextSetter> progressValue;
  engine::Ref<engine::Image> progressFillBack;
  engine::Ref<engine::Image> progressFill;
  float progressRunDelay = 0.35f;

  engine::Event<> OnRunChanged;

  float CurrentProgress() const { return currentProgress_; }
  // Clamped to [0, 1]; fills progressFill and shows the value.
  void SetCurrentProgress(float value);

  bool IsRunning() const { return isRunning_; }
  void SetIsRunning(bool value);

  // Opens the upgrade popup over whatever is open, when the bar is full and
  // a decoration is still to come.
  void CheckProgress();
  void StartRunning();
  void StopRunning();
  // Stops and shows the stored progress at once.
  void ResetAll();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpgraded();

  float currentProgress_ = 0;
  bool isRunning_ = false;
  engine::RoutineHandle wait_;
};
