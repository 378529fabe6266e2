#pragma once
// ScrollRect: drags a content rectangle inside a viewport (this object's
// rectangle when no viewport is set). The content must be a child of the
// viewport, or share its scale, since drag distances in the viewport's
// space move the content's anchored position one to one.
//
// Movement past the edges is free (Unrestricted), springs back (Elastic:
// a rubber-band resistance while dragging, a critically damped return of
// `elasticity` seconds after), or stops at the edge (Clamped). After a drag
// with inertia the content coasts, its speed falling by decelerationRate
// per second. Time is unscaled, so a paused game still scrolls.
//
// normalizedPosition is 0 at the left/bottom end and 1 at the right/top;
// with content no larger than the viewport it reads 0 or 1 by which side
// is out.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 value) { velocity_ = value; }
  void StopMovement() { velocity_ = Vector2::zero; }
  bool dragging() const { return dragging_; }

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  void OnInitializePotentialDrag(const PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Box {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };

  RectTransform* ViewRect() const;
  bool Ready() const;
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  Vector2 LocalInView(Vector2 screen) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedPosition(int axis);
  void SetNormalizedPosition(float value, int axis);

  Box viewBounds_;
  Box contentBounds_;
  Vector2 velocity_;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Vector2 previousPosition_;
  Box previousContentBounds_;
  Box previousViewBounds_;
  bool dragging_ = false;
  bool hasPrevious_ = false;
};

}  // namespace engine
