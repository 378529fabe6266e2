#include "workpiece/tools/ToolBase.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

engine::Vector3 ToolBase::position() const { return transform()->position(); }

void ToolBase::SetPosition(engine::Vector3 value) { transform()->SetPosition(value); }

void ToolBase::OnStart() {
  SetPosition(startPos);
  isTransitioning = false;
}

void ToolBase::Activate() {
  active = true;
  MoveToPose(inPos);
}

void ToolBase::Deactivate() {
  active = false;
  MoveToPose(outPos);
}

void ToolBase::MoveToPose(engine::Vector3 pose) {
  isTransitioning = true;
  engine::tweens::KillTarget(transform());
  // Linked to the tool as well: the callback reaches this component, which
  // may be destroyed apart from its transform.
  engine::tweens::Move(transform(), pose, PoseMoveDuration).SetLink(this).OnComplete([this] {
    isTransitioning = false;
  });
}
