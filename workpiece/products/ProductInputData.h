#pragma once
// ProductInputData: one product prepared for play: its outline as a grid of
// true and false cells, its paint layers and the overlay. When the product's
// scale is below 1 the outline, the masks and the overlay are shrunk about
// their centre (the same cells for all three), and the copies made for that
// belong to this object.

#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"
#include "workpiece/painting/PaintDecalData.h"
#include "workpiece/support/BoolGrid.h"

class ProductScriptable;

class ProductInputData {
 public:
  explicit ProductInputData(const ProductScriptable& product);
  ProductInputData(const ProductInputData&) = delete;
  ProductInputData& operator=(const ProductInputData&) = delete;
  // Destroys what Destroy would, when it has not run.
  ~ProductInputData();

  int width = 0;  // of the area mask
  int height = 0;
  Support::BoolGrid inArea;  // [x, y]: alpha of the area mask's pixel > 0.5 (scaled)
  // One per decal mask of the product, in painting order. The layers live as
  // long as this object; the painter keeps pointers to them.
  std::vector<std::unique_ptr<DecalData>> decals;
  engine::Texture2D* finalOverlay = nullptr;  // the overlay, its scaled copy, or none
  bool isInstancedTextures = false;           // the scaled path ran

  // Destroys each layer's data, and the scaled overlay copy at once when
  // there is one. Safe to call twice.
  void Destroy();

  // The layers as the painter takes them.
  std::vector<DecalData*> DecalPointers() const;

  // The area mask's cells as a piece uses them: [x, y] inside when the alpha
  // of pixel (x, y) is above 0.5, shrunk about the centre when scale is
  // below 1. The mask must be readable.
  static Support::BoolGrid AreaCells(const engine::Texture2D& mask, float scale);

 private:
  std::unique_ptr<engine::Texture2D> instancedOverlay_;
};
