#pragma once
// ProductScriptable: one product as a configuration record (an entry of the
// "ProductResources" asset): its identifier, outline, paint layer masks,
// overlay, icon and scale, with two progress entries in the preference store
// under the prefix "_prod_" + guid + "_": "start" (bool text, HasStarted)
// and "complete" (int, CompletedTimes).
//
// The prepared data is made on the first read of inputData() and kept until
// DestroyData(), which the level calls when it is destroyed, so each level
// prepares its product afresh.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/resources/JsonReader.h"
#include "workpiece/products/ProductInputData.h"

class ProductScriptable {
 public:
  ProductScriptable();
  ProductScriptable(ProductScriptable&&) noexcept;
  ProductScriptable& operator=(ProductScriptable&&) noexcept;
  ~ProductScriptable();

  // The paint layers a product may have. A piece is painted one layer after
  // another and each layer holds its mask as a grid of floats and, when the
  // product is shrunk, a texture copy: shipped products have two or three.
  static constexpr std::size_t kMaxPaintLayers = 8;
  // The side a mask may have. The painter resamples masks to the paint
  // textures (512 pixels square as shipped), so a larger mask adds only memory.
  static constexpr int kMaxMaskSide = 2048;

  std::string guid;
  engine::Texture2D* areaMask = nullptr;        // a pixel is inside when its alpha is above 0.5
  std::vector<engine::Texture2D*> decalMasks;   // one per paint layer, in painting order
  engine::Texture2D* overlayTexture = nullptr;  // optional
  engine::Texture2D* icon = nullptr;            // for the shops and popups
  float scale = 1;                              // size relative to the piece; > 0

  // The prepared data, made on first use and cached.
  ProductInputData& inputData();
  bool HasInputData() const { return inputData_ != nullptr; }
  // Destroys the cached data (when any) and clears the cache.
  void DestroyData();

  std::string PrefsKey(std::string_view entry) const;  // "_prod_" + guid + "_" + entry
  bool HasStarted() const;
  void SetHasStarted(bool value);
  int CompletedTimes() const;
  void SetCompletedTimes(int value);
  bool HasEverCompleted() const { return CompletedTimes() > 0; }

 private:
  std::unique_ptr<ProductInputData> inputData_;
};

// Fields "guid" (non-empty), "areaMask" (a texture), "decalMasks" (a list of
// 1..kMaxPaintLayers textures, none missing), "overlayTexture" (optional;
// null or absent for none), "icon" (a texture) and "scale" (optional, 1 when
// absent; a finite number above 0). Textures are named by their asset names.
//
// A product that could not be finished is refused, naming its guid: masks
// must be readable and at most kMaxMaskSide on each side; at the product's
// scale the area mask must have a pixel with alpha above 0.5, and every
// decal mask a pixel with alpha above 0.5 over a cell of the area (a layer
// covers the piece as the area mask does, whatever its size). The number of
// layers is checked before any of their textures is loaded.
void ReadAsset(engine::JsonReader& in, ProductScriptable& out);
