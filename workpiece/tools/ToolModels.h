#pragma once
// The shipped tool models, built as low-poly meshes in code: three carving
// tools (handles with a spinning burr or disc), three cutting tools (drills
// and a jigsaw with a visible bit) and three painting tools (a spray can, a
// brush and a roller whose paint part takes the current colour). The
// catalogue asset names them ("Carve/Pen"); each has a generated shop icon.
//
// Model space: the origin is where the tool meets the wood, y is up, and a
// tool's back (toward the player, -z) is where its handle goes.

#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "workpiece/tools/ModelToolTemplate.h"

class ToolIconCanvas;

struct ShippedModelTool {
  std::string_view name;
  ToolKind kind;
  ModelToolBase* (*build)(engine::Transform* parent);
  void (*paintIcon)(ToolIconCanvas& canvas);
};

std::span<const ShippedModelTool> ShippedModelTools();
// The model of that name, or null.
const ShippedModelTool* FindShippedModelTool(std::string_view name);
ModelToolTemplate ModelToolTemplateOf(const ShippedModelTool& model);

// The builders behind the table: each makes one model object under parent.
ModelToolCarve* BuildCarvePen(engine::Transform* parent);
ModelToolCarve* BuildCarveGrinder(engine::Transform* parent);
ModelToolCarve* BuildCarveStraight(engine::Transform* parent);
ModelToolCut* BuildCutDrill(engine::Transform* parent);
ModelToolCut* BuildCutJigsaw(engine::Transform* parent);
ModelToolCut* BuildCutRouter(engine::Transform* parent);
ModelToolPaint* BuildPaintSpray(engine::Transform* parent);
ModelToolPaint* BuildPaintBrush(engine::Transform* parent);
ModelToolPaint* BuildPaintRoller(engine::Transform* parent);
