#pragma once
// ProductResources: the catalogue asset "ProductResources": the normal
// products in level order and the special products. Loaded by name on first
// use and kept for the life of the app; the records never move, so pointers
// to them stay valid.

#include <vector>

#include "engine/resources/JsonReader.h"
#include "workpiece/products/ProductScriptable.h"

class ProductResources {
 public:
  static constexpr const char* AssetName = "ProductResources";

  std::vector<ProductScriptable> products;         // normal products, level order; never empty
  std::vector<ProductScriptable> specialProducts;  // may be empty: no special levels

  // The asset, loaded on first use; null (after an error naming the file
  // and the field) when it is missing or malformed.
  static ProductResources* Instance();

  std::vector<ProductScriptable>& GetProducts(bool isSpecial) { return isSpecial ? specialProducts : products; }
  const std::vector<ProductScriptable>& GetProducts(bool isSpecial) const {
    return isSpecial ? specialProducts : products;
  }
};

// "products" must not be empty (levels index it by wrapping); guids must be
// unique across both lists, since the progress entries are keyed by them.
// Each product is read and judged as ReadAsset of ProductScriptable says.
void ReadAsset(engine::JsonReader& in, ProductResources& out);
