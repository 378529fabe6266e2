/*
 * Builds a paint layer by choosing the shared or scaled mask texture, then reading the grid from
 * that same texture, so the shown hole and the painted area match.
 */
#include "workpiece/painting/PaintDecalData.h"

#include <string>

#include "engine/core/Debug.h"
#include "foundation/texture/TextureUtils.h"
#include "workpiece/support/TextureAlpha.h"

DecalData::DecalData(engine::Texture2D* d, float scale) {
  if (!d || !d->isReadable()) {
    engine::Debug::LogError("DecalData: the decal mask is missing or not readable");
    return;
  }
  width = d->width();
  height = d->height();
  texture = d;
  if (scale < 1) {
    instanced_ = TarsinExtra::TextureUtils::ScaleTextureContent(d, scale);
    // If scaling gives no texture, the layer keeps the shared one unscaled.
    if (instanced_) {
      instanced_->SetName(d->name() + "_cloned");
      texture = instanced_.get();
      isInstancedTextures = true;
    }
  }
  Support::ReadAlphas(*texture, mask);
}

DecalData::~DecalData() { Destroy(); }

void DecalData::Destroy() {
  if (!isInstancedTextures) return;
  instanced_.reset();
  texture = nullptr;
}
