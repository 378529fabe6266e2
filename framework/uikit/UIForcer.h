#pragma once
// UIForcer: a tutorial-style blocker that leaves one rectangle of the
// screen free. Four blockers under a root each cover everything beyond one
// edge of the target: the top blocker sits on the target's top edge and
// reaches up, the others likewise.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace TarsinExtra {

class UIForcer : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> blockerRoot;
  engine::Ref<engine::RectTransform> blockerTop;
  engine::Ref<engine::RectTransform> blockerLeft;
  engine::Ref<engine::RectTransform> blockerRight;
  engine::Ref<engine::RectTransform> blockerBottom;
  bool autoUpdate = false;
  engine::Ref<engine::RectTransform> currentTarget;

  // Finds or makes the root ("blockerRoot", stretched over this object)
  // and its four blockers "top", "left", "right" and "bottom", each
  // stretched over the root with its pivot on the edge that faces the target.
  void Reset();
  void Show(engine::RectTransform* target);
  void Hide();
  void UpdateForcerArea();
  bool IsActive() const;

  void Update() override;
};

}  // namespace TarsinExtra
