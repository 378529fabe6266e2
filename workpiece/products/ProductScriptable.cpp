#include "workpiece/products/ProductScriptable.h"

#include <cmath>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "workpiece/GamePrefs.h"

ProductScriptable::ProductScriptable() = default;
ProductScriptable::ProductScriptable(ProductScriptable&&) noexcept = default;
ProductScriptable& ProductScriptable::operator=(ProductScriptable&&) noexcept = default;
ProductScriptable::~ProductScriptable() = default;

ProductInputData& ProductScriptable::inputData() {
  if (!inputData_) inputData_ = std::make_unique<ProductInputData>(*this);
  return *inputData_;
}

void ProductScriptable::DestroyData() {
  if (inputData_) inputData_->Destroy();
  inputData_.reset();
}

std::string ProductScriptable::PrefsKey(std::string_view entry) const {
  std::string key = "_prod_";
  key += guid;
  key += '_';
  key += entry;
  return key;
}

bool ProductScriptable::HasStarted() const { return GamePrefs::PrefsGetBool(PrefsKey("start")); }
void ProductScriptable::SetHasStarted(bool value) { GamePrefs::PrefsSetBool(PrefsKey("start"), value); }
int ProductScriptable::CompletedTimes() const { return engine::PlayerPrefs::GetInt(PrefsKey("complete"), 0); }
void ProductScriptable::SetCompletedTimes(int value) { engine::PlayerPrefs::SetInt(PrefsKey("complete"), value); }

void ReadAsset(engine::JsonReader& in, ProductScriptable& out) {
  in.Field("guid", out.guid);
  if (out.guid.empty()) in.Member("guid").Fail("must not be empty");
  in.Field("areaMask", out.areaMask);
  if (!out.areaMask) in.Member("areaMask").Fail("must name a texture");
  in.Field("decalMasks", out.decalMasks);
  for (std::size_t i = 0; i < out.decalMasks.size(); ++i)
    if (!out.decalMasks[i]) in.Member("decalMasks").Element(i).Fail("must name a texture");
  in.Optional("overlayTexture", out.overlayTexture);
  in.Field("icon", out.icon);
  if (!out.icon) in.Member("icon").Fail("must name a texture");
  in.Optional("scale", out.scale);
  // The content is scaled by dividing by it: 0, negative or NaN has no meaning.
  if (!std::isfinite(out.scale) || out.scale <= 0) in.Member("scale").Fail("must be a finite number above 0");
}
