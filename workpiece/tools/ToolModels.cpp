/*
 * Lists the shipped tool models in one fixed table that pairs each name with its kind, mesh
 * builder and icon painter. Lookups by name return a pointer into that table, and
 * ModelToolTemplateOf hands an entry's kind and builder on to a template. The table is constant
 * and lives as long as the program, so those pointers never dangle.
 */
#include "workpiece/tools/ToolModels.h"

#include <array>

#include "workpiece/tools/ToolIcons.h"

namespace {

// A pointer to a function returning ModelToolCarve* does not convert to one returning
// ModelToolBase*, though the results do. Each builder therefore gets its own wrapper that converts
// the result.
template <class T, T* (*Build)(engine::Transform*)>
ModelToolBase* BuildAsBase(engine::Transform* parent) {
  return Build(parent);
}

constexpr std::array kShipped = {
    ShippedModelTool{"Carve/Pen", ToolKind::Carve, &BuildAsBase<ModelToolCarve, &BuildCarvePen>, &PaintIconCarvePen},
    ShippedModelTool{"Carve/Grinder", ToolKind::Carve, &BuildAsBase<ModelToolCarve, &BuildCarveGrinder>,
                     &PaintIconCarveGrinder},
    ShippedModelTool{"Carve/Straight", ToolKind::Carve, &BuildAsBase<ModelToolCarve, &BuildCarveStraight>,
                     &PaintIconCarveStraight},
    ShippedModelTool{"Cut/Drill", ToolKind::Cut, &BuildAsBase<ModelToolCut, &BuildCutDrill>, &PaintIconCutDrill},
    ShippedModelTool{"Cut/Jigsaw", ToolKind::Cut, &BuildAsBase<ModelToolCut, &BuildCutJigsaw>, &PaintIconCutJigsaw},
    ShippedModelTool{"Cut/Router", ToolKind::Cut, &BuildAsBase<ModelToolCut, &BuildCutRouter>, &PaintIconCutRouter},
    ShippedModelTool{"Paint/Spray", ToolKind::Paint, &BuildAsBase<ModelToolPaint, &BuildPaintSpray>,
                     &PaintIconPaintSpray},
    ShippedModelTool{"Paint/Brush", ToolKind::Paint, &BuildAsBase<ModelToolPaint, &BuildPaintBrush>,
                     &PaintIconPaintBrush},
    ShippedModelTool{"Paint/Roller", ToolKind::Paint, &BuildAsBase<ModelToolPaint, &BuildPaintRoller>,
                     &PaintIconPaintRoller},
};

}  // namespace

std::span<const ShippedModelTool> ShippedModelTools() { return kShipped; }

// Names must match exactly, case included.
const ShippedModelTool* FindShippedModelTool(std::string_view name) {
  for (const ShippedModelTool& model : kShipped)
    if (model.name == name) return &model;
  return nullptr;
}

ModelToolTemplate ModelToolTemplateOf(const ShippedModelTool& model) {
  return ModelToolTemplate(model.kind, model.build);
}
