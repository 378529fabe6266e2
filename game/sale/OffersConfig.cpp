/*
 * Reads the offer tuning from JSON, checks it, and draws prices and review keys from it. The
 * ReadAsset overloads report bad numbers and empty texts while loading, so the const getters do
 * not check the fields again. Callers get the loaded data through TryInstance, which may give
 * null, or through Instance, which aborts instead.
 */
#include "game/sale/OffersConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "foundation/utils/ArrayExtensions.h"

namespace {

double FinitePrice(engine::JsonReader& in, std::string_view name) {
  double value = 0;
  in.Field(name, value);
  if (!std::isfinite(value)) in.Member(name).Fail("must be a finite number");
  return value;
}

void FiniteRange(engine::JsonReader& in, std::string_view name, TarsinExtra::RangeFloat& range) {
  // An absent range is not checked and keeps the default set in the class.
  if (in.Optional(name, range) && !(std::isfinite(range.a) && std::isfinite(range.b)))
    in.Member(name).Fail("a and b must be finite numbers");
}

}  // namespace

const OffersConfig* OffersConfig::TryInstance() { return engine::Resources::Load<OffersConfig>(AssetName); }

const OffersConfig& OffersConfig::Instance() {
  if (const OffersConfig* config = TryInstance()) return *config;
  engine::Debug::LogError("OffersConfig: the offers' tuning asset cannot be loaded; no sale can be priced");
  std::abort();
}

SecuredDouble OffersConfig::GetRandomPrice() const {
  return static_cast<double>(engine::Random::Range(priceMin.AsFloat(), priceMax.AsFloat()));
}

float OffersConfig::GetBonusRatio(float playTime) const {
  // A play time that is not a number would make every price NaN.
  if (std::isnan(playTime)) return 0;
  // With the default ranges, 30 s is halfway from 10 to 50, so the ratio is halfway from 0.1 to 0,
  // which is 0.05.
  return bonusRangeRatio.Lerp(bonusRangeTime.InverseLerp(playTime));
}

std::string OffersConfig::GetRandomExpression(SecuredDouble price) const {
  if (engine::Random::value() <= kAnyReviewChance) {
    std::vector<std::string> all;
    // Texts are pooled, not entries: an entry with more texts takes a larger share, and a key
    // listed twice is in the pool twice.
    for (const PriceExpression& entry : priceExpressions)
      all.insert(all.end(), entry.expressions.begin(), entry.expressions.end());
    return TarsinExtra::ArrayExtensions::GetRandom(all);  // "" when there is none
  }
  if (priceExpressions.empty()) return "";
  std::vector<const PriceExpression*> byPrice;
  for (const PriceExpression& entry : priceExpressions) byPrice.push_back(&entry);
  // Pointers are sorted because the asset's own list is const here; entries with equal fromPrice
  // keep their asset order, so the later one wins below.
  std::stable_sort(byPrice.begin(), byPrice.end(),
                   [](const PriceExpression* a, const PriceExpression* b) { return a->fromPrice < b->fromPrice; });
  const PriceExpression* chosen = byPrice.front();  // the lowest, for a price below them all
  // With entries from 0, 100 and 500, a price of 250 passes the first two and ends on 100.
  for (const PriceExpression* entry : byPrice)
    if (entry->fromPrice <= price) chosen = entry;
  return TarsinExtra::ArrayExtensions::GetRandom(chosen->expressions);
}

void ReadAsset(engine::JsonReader& in, OffersConfig::PriceExpression& out) {
  out.fromPrice = FinitePrice(in, "fromPrice");
  in.Field("expressions", out.expressions);
  for (std::size_t i = 0; i < out.expressions.size(); ++i)
    if (out.expressions[i].empty()) in.Member("expressions").Element(i).Fail("must not be empty");
}

void ReadAsset(engine::JsonReader& in, OffersConfig& out) {
  const double priceMin = FinitePrice(in, "priceMin");
  const double priceMax = FinitePrice(in, "priceMax");
  if (priceMin < 0) in.Member("priceMin").Fail("must be 0 or more");
  if (priceMax < priceMin) in.Member("priceMax").Fail("must be at least priceMin");
  out.priceMin = priceMin;
  out.priceMax = priceMax;
  in.Optional("priceExpressions", out.priceExpressions);
  FiniteRange(in, "bonusRangeTime", out.bonusRangeTime);
  FiniteRange(in, "bonusRangeRatio", out.bonusRangeRatio);
}
