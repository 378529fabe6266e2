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
// since the tool works that far above the finger.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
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

  // The screen rectangle a world box's top face covers.
  static engine::Rect ScreenRectOfTop(const engine::Camera& camera, const engine::Bounds& box);
  // Finger points for one sweep of the rectangle: rows rowSpacing apart
  // (both edges included, shifted down by offset of a row, 0..1), every
  // point step from the last along its row, alternate rows reversed.
  static std::vector<engine::Vector2> SweepPath(const engine::Rect& rect, float rowSpacing, float step, float offset);

  void Start() override;
  void Update() override;

 private:
  enum class Phase { Carve, Cut, Paint, WaitNext, Finished };

  void UpdateCarve();
  void UpdateCut();
  void UpdatePaint();
  void UpdateWaitNext();
  // Drives the current sweep one point on; true once its finger has lifted.
  bool StepSweep();
  // Plans a sweep over the box's top; false, and the bot failed, when the
  // box is too small on screen to sweep.
  bool BeginSweep(const engine::Bounds& box, float worldRadius);
  // Pixels per world unit across (x) and in depth (z) at the far (+z) edge
  // of the box's top, where the camera, looking along +z, shows a unit
  // smallest: rows and steps measured there leave no gap nearer by.
  engine::Vector2 FarEdgeScale(const engine::Bounds& box) const;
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

  std::vector<engine::Vector2> sweep_;
  std::size_t sweepNext_ = 0;
  bool fingerDown_ = false;
  int passes_ = 0;
  int layerPainted_ = -1;  // the last layer a sweep went over
  int waitFrames_ = 0;
};
