#pragma once
// DecalData: the data of one paint layer of a product: its mask texture
// (the product's own, or a shrunk copy when the product is smaller than the
// piece) and the mask as a grid of floats, cell [x, y] the alpha of pixel
// (x, y), 0..1. The painter reads the grid; the decal shows the texture.

#include <memory>

#include "engine/render/Texture2D.h"
#include "foundation/utils/Grid2D.h"

class DecalData {
 public:
  // From mask texture d at the product's scale. Below scale 1 the texture is
  // d's content scaled about its centre into a new texture of d's size named
  // d's name + "_cloned" (uncovered pixels transparent), owned by this
  // object; otherwise d itself, shared. A missing or unreadable texture gives
  // an empty layer (0 x 0) after an error.
  DecalData(engine::Texture2D* d, float scale);
  DecalData(const DecalData&) = delete;
  DecalData& operator=(const DecalData&) = delete;
  ~DecalData();

  int width = 0;
  int height = 0;
  engine::Texture2D* texture = nullptr;
  TarsinExtra::Grid2D<float> mask;  // [width, height]
  bool isInstancedTextures = false;

  // Destroys the scaled copy at once when there is one; the shared texture
  // of the asset is left alone. Safe to call twice.
  void Destroy();

 private:
  std::unique_ptr<engine::Texture2D> instanced_;
};
