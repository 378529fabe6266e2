#pragma once
// WorkpieceBot: plays the workpiece scene through its fingers, as a player
// would, for headless runs and benchmarks. It injects one contact per frame
// (finger id 1, so the mouse stays free):
//   Carve  sweeps: rows across the cover's screen rectangle, one finger
//          drag per pass, each pass offset by half a row from the last,
//          until the lift switches the piece to Cut
//   Cut    holds the hold button until the piece is cut
//   Paint  per layer, once the decal is in: a sweep over the product's
//          screen rectangle, then a press of the next button
// Each stage's end is logged with its time and frames ("bot: carve done in
// 3.42 s (205 frames)"), then "bot: piece done ...", and the application is
// asked to quit. A bot that has not finished within frameLimit frames logs
// an error, fails and asks to quit as well.
//
// Fingers land where the tool should work minus the router's input offset,
// since the tool works that far above the finger (BotFinger.h: the
// gestures and the sweep geometry).

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "workpiece/scene/BotFinger.h"
#include "workpiece/scene/WorkpieceButtons.h"
#include "workpiece/scene/WorkpieceLevelRouter.h"

class WorkpieceBot : public engine::Behaviour {
 public:
  static constexpr int FingerId = 1;
  static constexpr int DefaultFrameLimit = 20000;

  enum class Outcome { Running, Done, Failed };

  struct StageTime {
    std::string stage;  // "carve", "cut", "paint"
    float seconds = 0;
    int frames = 0;
  };

  // Authored.
  engine::Ref<WorkpieceLevelRouter> router;
  engine::Ref<WorkpieceHoldButton> holdButton;
  engine::Ref<WorkpieceNextButton> nextButton;
  int frameLimit = DefaultFrameLimit;
  bool quitWhenFinished = true;

  Outcome outcome() const { return outcome_; }
  const std::vector<StageTime>& stageTimes() const { return stageTimes_; }
  int framesRun() const { return frames_; }

  // BotFinger::SweepPath, under the name this bot's callers know.
  static std::vector<engine::Vector2> SweepPath(const engine::Rect& rect, float rowSpacing, float step, float offset) {
    return BotFinger::SweepPath(rect, rowSpacing, step, offset);
  }

  void Start() override;
  void Update() override;

 private:
  enum class Phase { Carve, Cut, Paint, WaitNext, Finished };

  void UpdateCarve();
  void UpdateCut();
  void UpdatePaint();
  void UpdateWaitNext();
  // Starts a sweep over the box's top; false, and the bot failed, when the
  // box is too small on screen to sweep.
  bool BeginSweep(const engine::Bounds& box, float worldRadius);
  engine::Vector2 ButtonCentre(const engine::Behaviour* button) const;
  void EndStage(const std::string& stage);
  void Finish(Outcome outcome);

  Phase phase_ = Phase::Carve;
  Outcome outcome_ = Outcome::Running;
  std::vector<StageTime> stageTimes_;
  int frames_ = 0;
  int stageStartFrame_ = 0;
  float stageStartTime_ = 0;
  float startTime_ = 0;

  BotFinger finger_{FingerId};
  int layerPainted_ = -1;  // the last layer a sweep went over
  int waitFrames_ = 0;
};
