#pragma once
// BotFinger: the one finger a bot plays with, injected through the engine's
// input as a player's touch would come (FingerInput::Inject...), one
// contact per frame. Its gestures:
//   tap    down at a point on one frame, up there on the next: a click on
//          whatever button is under it
//   hold   down at a point until Release
//   sweep  down at the first point of a planned path, one move per frame
//          along it, up at its last point
// A bot calls Step once a frame while a gesture runs; starting a gesture
// while another runs is refused, so a bot never needs two fingers (the
// game turns multi-touch off).
//
// Sweeps are planned over a world box's top face as the camera shows it:
// rows across its screen rectangle, one drag per pass, each pass offset by
// half a row from the last, the points lowered by the lift (a tool that
// works that far above the finger then works on the box).

#include <cstddef>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class BotFinger {
 public:
  explicit BotFinger(int fingerId) : id_(fingerId) {}

  // ---- geometry --------------------------------------------------------------
  // The screen rectangle a world box's top face covers.
  static engine::Rect ScreenRectOfTop(const engine::Camera& camera, const engine::Bounds& box);
  // Finger points for one sweep of the rectangle: rows rowSpacing apart
  // (both edges included, shifted down by offset of a row, 0..1), every
  // point step from the last along its row, alternate rows reversed; empty
  // when the spacing or step is below a pixel.
  static std::vector<engine::Vector2> SweepPath(const engine::Rect& rect, float rowSpacing, float step, float offset);
  // Pixels per world unit across (x) and in depth (z) at the far (+z) edge
  // of the box's top, where the camera, looking along +z, shows a unit
  // smallest: rows and steps measured there leave no gap nearer by.
  static engine::Vector2 FarEdgeScale(const engine::Camera& camera, const engine::Bounds& box);
  // The screen point at the centre of a user-interface rectangle; none for
  // a transform that is no RectTransform.
  static bool ScreenCentre(const engine::Transform* rect, engine::Vector2& centre);

  // ---- gestures ----------------------------------------------------------------
  bool busy() const { return gesture_ != Gesture::None; }
  bool holding() const { return gesture_ == Gesture::Hold; }
  bool isDown() const { return down_; }
  int passes() const { return passes_; }

  // Each false, doing nothing, while another gesture runs.
  bool Tap(engine::Vector2 point);
  bool Hold(engine::Vector2 point);
  // The path of the next sweep over the box's top for a tool of that world
  // radius; empty when the box is too small on screen to sweep.
  std::vector<engine::Vector2> PlanSweep(const engine::Camera& camera, const engine::Bounds& box, float worldRadius,
                                         float lift) const;
  // Starts the planned sweep; false, with nothing started, when its path is empty.
  bool Sweep(const engine::Camera& camera, const engine::Bounds& box, float worldRadius, float lift) {
    return SweepAlong(PlanSweep(camera, box, worldRadius, lift));
  }
  // A sweep along given points (at least one).
  bool SweepAlong(std::vector<engine::Vector2> path);

  // Drives the running gesture one contact on; true on the frame its finger
  // lifts (a hold runs until Release).
  bool Step();
  // Lifts the finger wherever it is and ends any gesture.
  void Release();

 private:
  enum class Gesture { None, Tap, Hold, Sweep };

  void Down(engine::Vector2 point);
  void Up();

  int id_;
  Gesture gesture_ = Gesture::None;
  bool down_ = false;
  engine::Vector2 at_;
  std::vector<engine::Vector2> path_;
  std::size_t next_ = 0;
  int passes_ = 0;
};
