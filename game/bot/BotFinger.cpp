/*
 * Turns the top of a world box into screen points and plays them through one injected finger, a
 * contact at a time. PlanSweep combines the pixel scale from FarEdgeScale with the rectangle from
 * ScreenRectOfTop and lets SweepPath lay the points; SweepAlong touches the first one and Step
 * works through the rest. gesture_ acts as the lock: Tap, Hold and SweepAlong refuse to start
 * unless it is None, and only Release sets it back.
 */
#include "game/bot/BotFinger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/input/Fingers.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::FingerInput;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

// Sweep geometry in units of the tool's radius: rows overlap so that the
// discs of neighbouring rows meet, and points along a row are close enough
// that consecutive discs leave no gap between the rows.
constexpr float kRowSpacingRadii = 1.2f;
// With points 0.6 radii apart, the band the discs cover is still about 0.95 radii to each side at
// its narrowest (the root of 1 - 0.3 squared), so rows 1.2 radii apart overlap well.
constexpr float kStepRadii = 0.6f;
// Below this many pixels a sweep would not end in reasonable time.
constexpr float kMinPixels = 1.0f;

// The order matters to FarEdgeScale: 0 and 1 are the near edge (low z), 2 and 3 the far edge,
// right corner first.
std::array<Vector3, 4> TopCorners(const engine::Bounds& box) {
  const Vector3 lo = box.min();
  const Vector3 hi = box.max();
  return {Vector3(lo.x, hi.y, lo.z), Vector3(hi.x, hi.y, lo.z), Vector3(hi.x, hi.y, hi.z), Vector3(lo.x, hi.y, hi.z)};
}

Vector2 Screen(const engine::Camera& camera, Vector3 world) {
  const Vector3 p = camera.WorldToScreenPoint(world);
  return Vector2(p.x, p.y);
}

}  // namespace

Rect BotFinger::ScreenRectOfTop(const engine::Camera& camera, const engine::Bounds& box) {
  // Starting from inverted infinities lets the first corner set all four limits. The result
  // encloses the projected face, so where the face narrows with distance some sweep points fall
  // beside it.
  float xMin = std::numeric_limits<float>::infinity();
  float yMin = xMin;
  float xMax = -xMin;
  float yMax = -xMin;
  for (const Vector3& corner : TopCorners(box)) {
    const Vector2 p = Screen(camera, corner);
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
  }
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

std::vector<Vector2> BotFinger::SweepPath(const Rect& rect, float rowSpacing, float step, float offset) {
  std::vector<Vector2> path;
  // The negated comparisons also turn away NaN. A zero width or height passes and gives a single
  // column or row.
  if (!(rowSpacing >= kMinPixels) || !(step >= kMinPixels) || !(rect.width() >= 0) || !(rect.height() >= 0))
    return path;
  // Rounding up and then spreading evenly keeps gaps at or below the request: height 100 at
  // spacing 30 gives 5 rows 25 apart.
  const int rows = engine::Mathf::SaturatingToInt(std::ceil(rect.height() / rowSpacing)) + 1;
  const int points = engine::Mathf::SaturatingToInt(std::ceil(rect.width() / step)) + 1;
  const float rowStep = rows > 1 ? rect.height() / static_cast<float>(rows - 1) : 0;
  const float pointStep = points > 1 ? rect.width() / static_cast<float>(points - 1) : 0;
  const float shift = engine::Mathf::Clamp01(offset) * rowStep;
  // From the far (top) edge down, so the first touch lands away from the
  // buttons at the bottom of the screen.
  for (int row = 0; row < rows; ++row) {
    // A shifted pass would run past the bottom, so its last row is held at the edge: with those 5
    // rows and offset 0.5, y goes 87.5, 62.5, 37.5, 12.5, 0.
    const float y = std::max(rect.yMin(), rect.yMax() - shift - rowStep * static_cast<float>(row));
    for (int i = 0; i < points; ++i) {
      const int k = row % 2 == 0 ? i : points - 1 - i;
      path.emplace_back(rect.xMin() + pointStep * static_cast<float>(k), y);
    }
  }
  return path;
}

Vector2 BotFinger::FarEdgeScale(const engine::Camera& camera, const engine::Bounds& box) {
  const std::array<Vector3, 4> corners = TopCorners(box);
  const float width = box.size().x;
  // A zero scale makes the spacing zero in PlanSweep, so the path comes out empty and no sweep
  // starts.
  if (!(width > 0)) return Vector2::zero;
  const Vector3 farMiddle = (corners[2] + corners[3]) * 0.5f;
  const float across = (Screen(camera, corners[2]) - Screen(camera, corners[3])).Magnitude() / width;
  const float depth = (Screen(camera, farMiddle) - Screen(camera, farMiddle - Vector3(0, 0, 1))).Magnitude();
  return Vector2(across, depth);
}

bool BotFinger::ScreenCentre(const engine::Transform* transform, Vector2& centre) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(transform);
  if (!rect) return false;
  // Layouts settle at the start of a frame; a button placed since must be
  // found where it will be drawn.
  engine::Canvas::ForceUpdateCanvases();
  const std::array<Vector3, 4> corners = rect->GetWorldCorners();
  // Corners 0 and 2 are opposite, so their midpoint is the centre. It is used as pixels without a
  // camera, which holds only for canvases laid out in screen pixels.
  const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  centre = Vector2(middle.x, middle.y);
  return true;
}

bool BotFinger::Tap(Vector2 point) {
  if (busy()) return false;
  gesture_ = Gesture::Tap;
  Down(point);
  return true;
}

bool BotFinger::Hold(Vector2 point) {
  if (busy()) return false;
  gesture_ = Gesture::Hold;
  Down(point);
  return true;
}

std::vector<Vector2> BotFinger::PlanSweep(const engine::Camera& camera, const engine::Bounds& box, float worldRadius,
                                          float lift) const {
  const Vector2 scale = FarEdgeScale(camera, box);
  const float rowSpacing = worldRadius * kRowSpacingRadii * scale.y;
  const float step = worldRadius * kStepRadii * scale.x;
  // Planning leaves passes_ alone; only a started sweep advances it, so planning twice gives the
  // same path.
  const float offset = static_cast<float>(passes_ % 2) * 0.5f;
  std::vector<Vector2> path = SweepPath(ScreenRectOfTop(camera, box), rowSpacing, step, offset);
  for (Vector2& p : path) p.y -= lift;
  return path;
}

bool BotFinger::SweepAlong(std::vector<Vector2> path) {
  if (busy() || path.empty()) return false;
  ++passes_;
  path_ = std::move(path);
  gesture_ = Gesture::Sweep;
  Down(path_[0]);
  // Point 0 was spent on the touch down. A path of three points then takes three Steps: two moves
  // and the lift.
  next_ = 1;
  return true;
}

bool BotFinger::Step() {
  switch (gesture_) {
    case Gesture::None:
    case Gesture::Hold: return false;
    case Gesture::Tap: Release(); return true;
    case Gesture::Sweep:
      if (next_ < path_.size()) {
        at_ = path_[next_++];
        FingerInput::InjectMove(id_, at_);
        return false;
      }
      Release();
      return true;
  }
  return false;
}

// Does nothing harmful when idle: the down_ check keeps an up from being sent without its down.
// passes_ survives, so the half-row alternation carries on.
void BotFinger::Release() {
  if (down_) Up();
  gesture_ = Gesture::None;
  path_.clear();
  next_ = 0;
}

// at_ must follow every contact, because Up lifts at whatever point it last held.
void BotFinger::Down(Vector2 point) {
  at_ = point;
  FingerInput::InjectDown(id_, at_);
  down_ = true;
}

void BotFinger::Up() {
  FingerInput::InjectUp(id_, at_);
  down_ = false;
}
