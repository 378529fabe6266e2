#pragma once
// ModelToolPaint: a spray can or brush whose paint part shows the current
// colour through a property block on one material slot of its renderer.

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "workpiece/tools/ModelToolBase.h"

class ModelToolPaint : public ModelToolBase {
 public:
  static constexpr ToolKind Kind = ToolKind::Paint;
  ToolKind kind() const override { return Kind; }

  static constexpr const char* ColorProperty = "_Color";

  engine::Ref<engine::MeshRenderer> mr;
  int paintMaterialIndex = 0;

  // Sets "_Color" of slot paintMaterialIndex, keeping the slot's other overrides.
  void SetColor(engine::Color c);

  // Drops the block all paint models share (tests).
  static void ResetSharedBlockForTests();
};
