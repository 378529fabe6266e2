/*
 * Moves a content rectangle by dragging, coasting or springing back, and reports where it stands.
 * UpdateBounds measures the view and the content in the view's local space, and the offset and
 * normalized position are worked out from those two boxes, so it has to run again after the
 * content moves. Drag events place the content relative to where the press began. LateUpdate turns
 * that movement into velocity during a drag, spends the velocity after it, and then compares with
 * its previous pass to raise onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The resistance of an elastic edge: the further past it, the less the
// content follows, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // At 100 past the edge of a view of 500 this is (1 - 1 / 1.11) * 500, about 50; the sign follows
  // the stretch.
  return (1 - 1 / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

bool AxisOn(const ScrollRect& s, int axis) { return axis == 0 ? s.horizontal : s.vertical; }

bool SameBox(Vector2 aMin, Vector2 aMax, Vector2 bMin, Vector2 bMax) { return aMin == bMin && aMax == bMax; }

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return ComponentCast<RectTransform>(transform());
}

// Has to hold before UpdateBounds or LocalInView, which use both pointers unchecked. It also fails
// when no viewport is set and this object has no RectTransform.
bool ScrollRect::Ready() const { return content && ViewRect(); }

Vector2 ScrollRect::LocalInView(Vector2 screen) const {
  // Takes the screen point as a world point at z 0; going through the view's matrix removes the
  // canvas scale from drag distances.
  const Vector3 local = ViewRect()->worldToLocalMatrix().MultiplyPoint3x4(Vector3(screen.x, screen.y, 0));
  return {local.x, local.y};
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = ViewRect();
  const Rect viewRect = view->rect();
  viewBounds_ = {viewRect.min(), viewRect.max()};

  // This call also syncs the content and its ancestors, so the view's matrix is read after it.
  const auto corners = content->GetWorldCorners();
  const Matrix4x4 toView = view->worldToLocalMatrix();
  Vector2 min(Mathf::Infinity, Mathf::Infinity);
  Vector2 max(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
  for (const Vector3& c : corners) {
    const Vector3 p = toView.MultiplyPoint3x4(c);
    min = Vector2::Min(min, Vector2(p.x, p.y));
    max = Vector2::Max(max, Vector2(p.x, p.y));
  }
  // Content smaller than the view counts as the view's size, placed by the
  // content's pivot, so it rests where its pivot says.
  const Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // A view 300 high with content 100 high leaves 200. With pivot y 1 all of it is added below,
    // so the content rests at the top.
    const float excess = viewBounds_.size()[axis] - (max[axis] - min[axis]);
    if (excess > 0) {
      min[axis] -= excess * pivot[axis];
      max[axis] += excess * (1 - pivot[axis]);
    }
  }
  contentBounds_ = {min, max};
}

// Returns the shift that would bring the content back over the view after a move by delta, zero
// where none is needed. With a view from 0 to 300 and content from -50 to 450, a delta of 80 puts
// the start at 30 and gives -30.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!AxisOn(*this, axis)) continue;
    const float min = contentBounds_.min[axis] + delta[axis];
    const float max = contentBounds_.max[axis] + delta[axis];
    if (min > viewBounds_.min[axis]) {
      offset[axis] = viewBounds_.min[axis] - min;
    } else if (max < viewBounds_.max[axis]) {
      offset[axis] = viewBounds_.max[axis] - max;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  const Vector2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  content->SetAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity_ = Vector2::zero; }

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  if (!Ready()) return;
  UpdateBounds();
  // From where the finger went down, so the content stays under it rather
  // than lagging by the drag threshold.
  pointerStartLocal_ = LocalInView(eventData.pressPosition);
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  if (!dragging_ || !Ready()) return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (LocalInView(eventData.position) - pointerStartLocal_);
  // The bounds describe the present position, so the wanted one is passed as its difference from
  // that.
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds_.size()[axis]);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero;
}

void ScrollRect::LateUpdate() {
  if (!Ready()) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  const Vector2 offset = CalculateOffset(Vector2::zero);
  if (!dragging_ && dt > 0 && (offset != Vector2::zero || velocity_ != Vector2::zero)) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        // Aims at the nearest position without an offset. The speed is kept for the next frame,
        // and the lower bound keeps the smoothing time above zero when elasticity is 0.
        position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                           Mathf::Max(elasticity, 0.0001f), Mathf::Infinity, dt);
        if (Mathf::Abs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second. Raised to dt it does not depend on
        // the frame rate: two frames of half a second leave 0.135, just as one full second does.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        // The decay nears zero without an end of its own, so speeds under 1 unit per second are
        // cut to let the content come to rest.
        if (Mathf::Abs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    // Checked after the velocity step, since that step can itself cross an edge.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0 && hasPrevious_) {
    const Vector2 moved = (content->anchoredPosition() - previousPosition_) / dt;
    // Blends the measured speed in over several frames: at dt 0.02 each frame takes a fifth of the
    // new value, so a single uneven frame does not decide the throw.
    velocity_ = Vector2::Lerp(velocity_, moved, dt * 10);
  }
  const bool changed = !hasPrevious_ || content->anchoredPosition() != previousPosition_ ||
                       !SameBox(viewBounds_.min, viewBounds_.max, previousViewBounds_.min, previousViewBounds_.max) ||
                       !SameBox(contentBounds_.min, contentBounds_.max, previousContentBounds_.min,
                                previousContentBounds_.max);
  // Stored before the event is raised, so a listener that moves the content causes a change on the
  // next pass.
  previousPosition_ = content->anchoredPosition();
  previousViewBounds_ = viewBounds_;
  previousContentBounds_ = contentBounds_;
  // The first pass counts as changed for want of a record, and this flag holds the event back
  // then.
  const bool first = !hasPrevious_;
  hasPrevious_ = true;
  if (changed && !first) onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::NormalizedPosition(int axis) {
  if (!Ready()) return 0;
  UpdateBounds();
  const float contentSize = contentBounds_.size()[axis];
  const float viewSize = viewBounds_.size()[axis];
  // With nothing hidden the division below would be by zero or a negative number.
  if (contentSize <= viewSize) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
  // Content from -100 to 400 in a view from 0 to 300 has 200 hidden, 100 of it before the start,
  // which reads 0.5.
  return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!Ready()) return;
  UpdateBounds();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // The inverse of NormalizedPosition: with 200 hidden, value 0.25 wants the content's start 50
  // before the view's.
  const float wantedMin = viewBounds_.min[axis] - value * hidden;
  Vector2 position = content->anchoredPosition();
  position[axis] += wantedMin - contentBounds_.min[axis];
  if (Mathf::Abs(position[axis] - content->anchoredPosition()[axis]) > 0.01f) {
    // Written to the content directly, so this works on an axis with dragging switched off too. A
    // difference of 0.01 or less is left alone, but the velocity is cleared either way.
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
  velocity_[axis] = 0;
}

}  // namespace engine
