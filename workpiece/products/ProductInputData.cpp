/*
 * Turns a product record into the grid, layers and overlay a level uses. The constructor does all
 * the preparation, reading the area mask into cells and making one layer per decal mask, with
 * everything shrunk when the scale is below 1. Destroy releases the layers' data and the scaled
 * overlay, and the destructor calls it too.
 */
#include "workpiece/products/ProductInputData.h"

#include "engine/core/Debug.h"
#include "foundation/texture/TextureUtils.h"
#include "foundation/utils/ArrayUtils.h"
#include "workpiece/products/ProductScriptable.h"
#include "workpiece/support/TextureAlpha.h"

namespace {

// The content scaled about the centre, cell for cell as
// ArrayUtils::Scale2DContent picks them (the masks and the overlay use the
// same cells), cells from outside false.
Support::BoolGrid ScaleArea(const Support::BoolGrid& grid, float scale) {
  const int width = grid.width(), height = grid.height();
  // Filled by walking the target cells and looking up a source for each, so shrinking leaves a
  // false border and no gaps.
  Support::BoolGrid scaled(width, height, false);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto source = TarsinExtra::ArrayUtils::ScaleSourceCell(x, y, width, height, scale, std::nullopt);
      if (source && grid.Contains(*source)) scaled.Set(x, y, grid(*source));
    }
  }
  return scaled;
}

}  // namespace

ProductInputData::ProductInputData(const ProductScriptable& product) {
  // Without a readable mask the size stays 0 x 0, yet the overlay and the layers are still
  // prepared.
  if (product.areaMask && product.areaMask->isReadable()) {
    width = product.areaMask->width();
    height = product.areaMask->height();
    inArea = AreaCells(*product.areaMask, product.scale);
  } else {
    engine::Debug::LogError("ProductInputData: product '" + product.guid + "' has no readable area mask");
  }
  finalOverlay = product.overlayTexture;
  if (product.scale < 1) {
    if (finalOverlay) {
      instancedOverlay_ = TarsinExtra::TextureUtils::ScaleTextureContent(finalOverlay, product.scale);
      if (instancedOverlay_) instancedOverlay_->SetName(finalOverlay->name() + "_cloned");
      // finalOverlay only borrows. If scaling gives no texture it becomes null and does not fall
      // back to the unscaled overlay.
      finalOverlay = instancedOverlay_.get();
    }
    isInstancedTextures = true;
  }
  decals.reserve(product.decalMasks.size());
  for (engine::Texture2D* mask : product.decalMasks) decals.push_back(std::make_unique<DecalData>(mask, product.scale));
}

ProductInputData::~ProductInputData() { Destroy(); }

Support::BoolGrid ProductInputData::AreaCells(const engine::Texture2D& mask, float scale) {
  Support::BoolGrid cells;
  Support::ReadAlphasAbove(mask, 0.5f, cells);
  // A scale of 1 or more leaves the cells as read.
  return scale < 1 ? ScaleArea(cells, scale) : cells;
}

// The layer objects stay in the vector, so pointers from DecalPointers remain valid until this
// object dies.
void ProductInputData::Destroy() {
  for (const auto& decal : decals) decal->Destroy();
  if (isInstancedTextures && instancedOverlay_) {
    instancedOverlay_.reset();
    finalOverlay = nullptr;
  }
}

std::vector<DecalData*> ProductInputData::DecalPointers() const {
  std::vector<DecalData*> pointers;
  pointers.reserve(decals.size());
  for (const auto& decal : decals) pointers.push_back(decal.get());
  return pointers;
}
