#include "workpiece/tools/ModelToolPaint.h"

#include <memory>

#include "engine/render/MaterialPropertyBlock.h"

namespace {
// Scratch for every paint model: read, changed and written back at once, so
// sharing it keeps no state between calls.
std::unique_ptr<engine::MaterialPropertyBlock>& SharedBlock() {
  static std::unique_ptr<engine::MaterialPropertyBlock> block;
  return block;
}
}  // namespace

void ModelToolPaint::SetColor(engine::Color c) {
  if (!mr) return;
  auto& block = SharedBlock();
  if (!block) block = std::make_unique<engine::MaterialPropertyBlock>();
  mr->GetPropertyBlock(*block, paintMaterialIndex);
  block->SetColor(ColorProperty, c);
  mr->SetPropertyBlock(*block, paintMaterialIndex);
}

void ModelToolPaint::ResetSharedBlockForTests() { SharedBlock().reset(); }
