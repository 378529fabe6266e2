#include "workpiece/products/ProductResources.h"

#include <set>
#include <string>

#include "engine/resources/Resources.h"

namespace {
void CheckGuids(engine::JsonReader& in, std::string_view list, const std::vector<ProductScriptable>& products,
                std::set<std::string>& seen) {
  for (std::size_t i = 0; i < products.size(); ++i)
    if (!seen.insert(products[i].guid).second)
      in.Member(list).Element(i).Member("guid").Fail("'" + products[i].guid + "' is used by another product");
}
}  // namespace

// Resources keeps the asset for the life of the app (no second pointer of
// ours that could outlive a cleared cache).
ProductResources* ProductResources::Instance() { return engine::Resources::Load<ProductResources>(AssetName); }

void ReadAsset(engine::JsonReader& in, ProductResources& out) {
  in.FieldNonEmpty("products", out.products);
  in.Field("specialProducts", out.specialProducts);
  std::set<std::string> seen;
  CheckGuids(in, "products", out.products, seen);
  CheckGuids(in, "specialProducts", out.specialProducts, seen);
}
