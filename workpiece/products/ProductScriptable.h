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
// textures, none missing), "overlayTexture" (optional; null or absent for
// none), "icon" (a texture) and "scale" (optional, 1 when absent; a finite
// number above 0). Textures are named by their asset names.
void ReadAsset(engine::JsonReader& in, ProductScriptable& out);
