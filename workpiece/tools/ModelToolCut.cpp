/*
 * Moves the drill head's local height toward the one isDrilling selects, leaving x and z alone.
 */
#include "workpiece/tools/ModelToolCut.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void ModelToolCut::Update() {
  if (!drillHead) return;
  engine::Transform* head = drillHead->transform();
  const float target = isDrilling ? drillHeadHeights.b : drillHeadHeights.a;
  engine::Vector3 p = head->localPosition();
  // Exact comparison works because MoveTowards stops on the target itself.
  if (p.y == target) return;
  p.y = engine::Mathf::MoveTowards(p.y, target, drillHeadMoveSpeed * engine::Time::deltaTime());
  head->SetLocalPosition(p);
}
