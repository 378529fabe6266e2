#pragma once
// ModelToolCut: a drill or jigsaw whose head sinks to its drilling height
// while it drills and rises back when it stops, at drillHeadMoveSpeed.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/ranges/Ranges.h"
#include "workpiece/tools/ModelToolBase.h"

class ModelToolCut : public ModelToolBase {
 public:
  static constexpr ToolKind Kind = ToolKind::Cut;
  ToolKind kind() const override { return Kind; }

  engine::Ref<engine::GameObject> drillHead;
  // a: local height when not drilling, b: while drilling.
  TarsinExtra::RangeFloat drillHeadHeights;
  float drillHeadMoveSpeed = 10;  // units per second
  bool isDrilling = false;

  void Update() override;
};
