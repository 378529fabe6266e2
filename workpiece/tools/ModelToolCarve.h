#pragma once
// ModelToolCarve: a handle that the carving tool turns toward the side it
// came from, and a burr or disc that spins about its own y axis at spinSpeed.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "workpiece/tools/ModelToolBase.h"

class ModelToolCarve : public ModelToolBase {
 public:
  static constexpr ToolKind Kind = ToolKind::Carve;
  ToolKind kind() const override { return Kind; }

  engine::Ref<engine::Transform> handleRoot;
  engine::Ref<engine::Transform> spinRoot;
  float spinSpeed = 0;  // degrees per second

  // Where the handle points: the negated forward axis of handleRoot (the
  // back axis of an unturned handle when there is no handle root).
  engine::Vector3 handleDir() const;
  void SetHandleDir(engine::Vector3 dir);

  void Update() override;
};
