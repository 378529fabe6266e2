#pragma once
// OffersConfig: the tuning of the customers' offers, the asset "OffersConfig"
// (assets/OffersConfig.json): the base price range, the play-time bonus and
// the review texts by price.
//
// Review texts are localisation keys ("Reviews/..."), and GetRandomExpression
// returns the key, not its translation: the offer keeps the key and the
// customer view shows it through a localised label (LocalizeLabel), which
// writes the text again when the language changes. A translated text taken
// at completion would stay in the old language.
//
// Every pick draws from the engine's shared random generator
// (engine::Random), so a seeded run picks the same prices and reviews.

#include <string>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "foundation/ranges/Ranges.h"
#include "framework/secured/SecuredDouble.h"

class OffersConfig {
 public:
  static constexpr const char* AssetName = "OffersConfig";
  // A review is picked among all texts this often (a uniform draw at or
  // below it); otherwise by price.
  static constexpr float kAnyReviewChance = 0.3f;

  struct PriceExpression {
    SecuredDouble fromPrice;               // the least price this entry's reviews are for
    std::vector<std::string> expressions;  // review texts (localisation keys)
  };

  SecuredDouble priceMin;
  SecuredDouble priceMax;
  std::vector<PriceExpression> priceExpressions;
  TarsinExtra::RangeFloat bonusRangeTime{10, 50};  // seconds of play
  TarsinExtra::RangeFloat bonusRangeRatio{0.1f, 0};

  // The asset, loaded on first use and kept by Resources; null after an
  // error naming the file and the field.
  static const OffersConfig* TryInstance();
  // As TryInstance; a load failure is logged and stops the program.
  static const OffersConfig& Instance();

  // Uniform in [priceMin, priceMax], drawn in single precision.
  SecuredDouble GetRandomPrice() const;
  // bonusRangeRatio at the clamped inverse interpolation of playTime in
  // bonusRangeTime: 0.1 at 10 s or less, 0 at 50 s or more by default.
  float GetBonusRatio(float playTime) const;
  // A review key for an offer of this price: with chance kAnyReviewChance
  // any text of any entry, else a text of the last entry (by fromPrice)
  // whose fromPrice is at most the price, or of the lowest entry when the
  // price is below them all. "" when there is no text to pick (no entries,
  // or the chosen entry has none).
  std::string GetRandomExpression(SecuredDouble price) const;
};

// "fromPrice" (plain, finite) and "expressions" (texts, none empty).
void ReadAsset(engine::JsonReader& in, OffersConfig::PriceExpression& out);
// "priceMin" and "priceMax" are required: finite, 0 <= priceMin <= priceMax.
// "priceExpressions", "bonusRangeTime" and "bonusRangeRatio" are optional
// (an empty list, 10..50 s and 0.1..0 when absent); the ranges must be finite.
void ReadAsset(engine::JsonReader& in, OffersConfig& out);
