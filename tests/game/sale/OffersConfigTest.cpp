/*
 * Checks the tuning of offers: the bonus for a quick game, the random base price, and the review
 * chosen for a price. Number rules are tested on configurations built in memory, while loading is
 * tested on the shipped asset and on JSON written to a temporary folder. Review picks depend on a
 * first random draw that decides between all texts and those of the price, so the helper replays
 * each seed to learn which way that draw went. The engine's random state and the resource roots
 * are shared, so tests set them before relying on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "framework/localization/LocaleResource.h"
#include "framework/localization/Localizer.h"
#include "game/sale/OffersConfig.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Resources;

class OffersConfigTest : public testsupport::EngineTest {
 protected:
  static OffersConfig::PriceExpression Entry(double from, std::vector<std::string> texts) {
    return {from, std::move(texts)};
  }

  // For each seed, whether the first draw asks for a review among all texts,
  // and the review picked from that seed.
  struct Pick {
    bool anyReview;
    std::string review;
  };
  // Works only while GetRandomExpression makes the draw for any review first and compares it in
  // the same way as here. A draw added ahead of it would put picks under the wrong flag.
  static std::vector<Pick> Picks(const OffersConfig& config, double price, int seeds) {
    std::vector<Pick> picks;
    for (int seed = 1; seed <= seeds; ++seed) {
      engine::Random::InitState(static_cast<std::uint32_t>(seed));
      const bool anyReview = engine::Random::value() <= OffersConfig::kAnyReviewChance;
      // Seeding again rewinds the generator, so the config sees the same first value that was just
      // read.
      engine::Random::InitState(static_cast<std::uint32_t>(seed));
      picks.push_back({anyReview, config.GetRandomExpression(price)});
    }
    return picks;
  }
};

TEST_F(OffersConfigTest, BonusFallsFromATenthAtTenSecondsToNothingAtFifty) {
  const OffersConfig config;  // the default ranges
  // The ratio runs in a straight line between the two ends: 30 seconds is halfway from 10 to 50,
  // so it earns half of 0.1, which is 0.05. Times outside the range are held at the nearer end, so
  // -5 counts as 10. A time that is not a number earns nothing.
  const std::vector<std::pair<float, float>> table = {
      {0, 0.1f}, {10, 0.1f}, {30, 0.05f}, {50, 0}, {80, 0}, {-5, 0.1f},
      {std::numeric_limits<float>::infinity(), 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& [playTime, ratio] : table) {
    SCOPED_TRACE(playTime);
    const float bonus = config.GetBonusRatio(playTime);
    EXPECT_NEAR(bonus, ratio, 1e-6f);
    EXPECT_GE(bonus, 0.0f) << "never a negative bonus";
  }
}

TEST_F(OffersConfigTest, RandomPricesStayInTheRangeAndSpreadOverIt) {
  OffersConfig config;
  config.priceMin = 40.0;
  config.priceMax = 60.0;
  engine::Random::InitState(7);
  // Starting values outside any possible price, so the first draw replaces both.
  double low = 1e9, high = -1e9;
  for (int i = 0; i < 500; ++i) {
    const double price = config.GetRandomPrice().Value();
    ASSERT_GE(price, 40.0);
    ASSERT_LE(price, 60.0);
    // A value survives the trip through float and back unchanged only if it had no more precision
    // than a float to begin with.
    EXPECT_EQ(price, static_cast<double>(static_cast<float>(price))) << "drawn in single precision";
    low = std::min(low, price);
    high = std::max(high, price);
  }
  // The range is 20 wide, so these bounds ask for a draw in the lowest tenth and one in the
  // highest. Among 500 even draws, missing either is next to impossible.
  EXPECT_LT(low, 42.0);
  EXPECT_GT(high, 58.0);
  config.priceMax = 40.0;
  // Equal bounds are a valid range with a single price in it.
  EXPECT_EQ(config.GetRandomPrice().Value(), 40.0);
}

TEST_F(OffersConfigTest, ReviewsFollowThePriceUnlessTheDrawAsksForAny) {
  OffersConfig config;
  // Out of order on purpose: the entries are taken by fromPrice.
  config.priceExpressions = {Entry(100, {"high0", "high1"}), Entry(0, {"low0", "low1"})};
  const std::set<std::string> low = {"low0", "low1"}, high = {"high0", "high1"};
  struct Case {
    double price;
    // Points at one of the two sets above, which outlive the cases.
    const std::set<std::string>* expected;
  };
  // An entry's start belongs to it: 99.9 is still low, and 100 is already high. Below the lowest
  // start, as with -3, the lowest entry serves.
  for (const Case& c : {Case{99.9, &low}, Case{100, &high}, Case{250, &high}, Case{0, &low}, Case{-3, &low}}) {
    SCOPED_TRACE(c.price);
    int byPrice = 0, any = 0;
    std::set<std::string> seen;
    for (const Pick& pick : Picks(config, c.price, 300)) {
      seen.insert(pick.review);
      if (pick.anyReview) {
        ++any;
        EXPECT_TRUE(low.count(pick.review) || high.count(pick.review)) << pick.review;
      } else {
        ++byPrice;
        EXPECT_TRUE(c.expected->count(pick.review)) << pick.review;
      }
    }
    // The two counts add up to 300, so together these bounds hold the share of free draws between
    // about a sixth and a half. They also make sure that both branches above were really
    // exercised.
    EXPECT_GT(any, 50);
    EXPECT_GT(byPrice, 150);
    EXPECT_EQ(seen.size(), 4u) << "every text can come up, some through the draw for any";
  }
}

TEST_F(OffersConfigTest, APriceBelowEveryEntryTakesTheLowestEntry) {
  OffersConfig config;
  // The lower entry stands second, so taking the first in the list would fail here as surely as
  // taking the highest.
  config.priceExpressions = {Entry(100, {"top"}), Entry(50, {"bottom"})};
  for (const Pick& pick : Picks(config, 10, 100)) {
    if (!pick.anyReview) {
      EXPECT_EQ(pick.review, "bottom");
    }
  }
}

TEST_F(OffersConfigTest, NoTextToPickGivesAnEmptyReview) {
  OffersConfig none;
  for (const Pick& pick : Picks(none, 50, 40)) EXPECT_EQ(pick.review, "");

  OffersConfig emptyEntry;
  // A price of 150 belongs to the entry from 100, which has no texts. The pick must then be empty
  // and not fall back to the cheaper entry.
  emptyEntry.priceExpressions = {Entry(0, {"cheap"}), Entry(100, {})};
  int byPrice = 0;
  for (const Pick& pick : Picks(emptyEntry, 150, 100)) {
    if (pick.anyReview) {
      EXPECT_EQ(pick.review, "cheap");  // the only text there is
    } else {
      ++byPrice;
      EXPECT_EQ(pick.review, "");
    }
  }
  // Without this the test could pass with no pick by price ever made.
  EXPECT_GT(byPrice, 0);
}

TEST_F(OffersConfigTest, ShippedAssetPaysSensiblyAndEveryReviewIsTranslated) {
  const OffersConfig* config = OffersConfig::TryInstance();
  ASSERT_NE(config, nullptr) << Resources::LastError();
  EXPECT_EQ(&OffersConfig::Instance(), config);
  EXPECT_GT(config->priceMin.Value(), 0.0);
  EXPECT_LE(config->priceMin, config->priceMax);
  EXPECT_FLOAT_EQ(config->bonusRangeTime.a, 10);
  EXPECT_FLOAT_EQ(config->bonusRangeTime.b, 50);
  EXPECT_FLOAT_EQ(config->bonusRangeRatio.a, 0.1f);
  EXPECT_FLOAT_EQ(config->bonusRangeRatio.b, 0);
  ASSERT_GE(config->priceExpressions.size(), 4u);
  // Every base price has a review of its own range, and reviews rise with
  // the price: entries start at distinct prices, the lowest at or below priceMin.
  std::vector<double> starts;
  // Collected so that the lowest start can be found and duplicates counted without relying on the
  // order of the asset.
  for (const auto& entry : config->priceExpressions) {
    EXPECT_GE(entry.expressions.size(), 3u);
    starts.push_back(entry.fromPrice.Value());
  }
  EXPECT_LE(*std::min_element(starts.begin(), starts.end()), config->priceMin.Value());
  // A set drops duplicates, so equal sizes mean that no two entries share a start, which would
  // leave the choice between them unclear.
  EXPECT_EQ(std::set<double>(starts.begin(), starts.end()).size(), starts.size());

  // The asset itself, not Localizer::Instance: that one is the process's and
  // may hold another test's tables.
  const Localizer* localizer = Resources::Load<Localizer>("Localization/Localizer");
  ASSERT_NE(localizer, nullptr) << Resources::LastError();
  for (const SystemLanguage language :
       {SystemLanguage::English, SystemLanguage::French, SystemLanguage::ChineseSimplified}) {
    const LocaleResource* table = localizer->Get(language);
    ASSERT_NE(table, nullptr);
    for (const auto& entry : config->priceExpressions)
      for (const std::string& key : entry.expressions) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test of the prefix.
        EXPECT_EQ(key.rfind("Reviews/", 0), 0u) << key;
        const LocaleEntry* text = table->Get(key);
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(text, nullptr) << key << " has no text in language " << int(language);
        EXPECT_FALSE(text->Value().ToString().empty()) << key;
      }
  }
}

TEST_F(OffersConfigTest, OmittedRangesAndReviewsTakeTheDefaults) {
  testsupport::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  folder.Write("Bare.json", R"({"priceMin": 5, "priceMax": 5})");
  // The folder is the only root, so the shipped asset can't supply what this one leaves out.
  Resources::SetRoots({folder.path()});
  const OffersConfig* config = Resources::Load<OffersConfig>("Bare");
  ASSERT_NE(config, nullptr) << Resources::LastError();
  EXPECT_TRUE(config->priceExpressions.empty());
  // Halfway along the default ranges, 30 seconds gives 0.05, which shows that both ranges were
  // filled in although the asset names neither.
  EXPECT_FLOAT_EQ(config->GetBonusRatio(30), 0.05f);
  Resources::ResetRoots();
}

TEST_F(OffersConfigTest, MalformedAssetsNameFileAndField) {
  const std::string reviews = R"("priceExpressions": [{"fromPrice": 0, "expressions": ["Reviews/A"]}])";
  // Errors give the full path to the bad value, with list positions from zero. When the two prices
  // are the wrong way round, priceMax is the one named. A range with only one end is refused, and
  // so is 1e300, which fits a double but is far beyond a float.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"priceMin": 60, "priceMax": 40})", "priceMax"},
      {R"({"priceMin": -1, "priceMax": 40})", "priceMin"},
      {R"({"priceMax": 40})", "priceMin"},
      {R"({"priceMin": 1, "priceMax": 2, "priceExpressions": [{"fromPrice": "x", "expressions": []}]})",
       "priceExpressions[0].fromPrice"},
      {R"({"priceMin": 1, "priceMax": 2, "priceExpressions": [{"fromPrice": 0, "expressions": ["A", ""]}]})",
       "priceExpressions[0].expressions[1]"},
      {R"({"priceMin": 1, "priceMax": 2, "bonusRangeTime": {"a": 10}})", "bonusRangeTime.b"},
      {R"({"priceMin": 1, "priceMax": 2, "bonusRangeRatio": {"a": 0.1, "b": 1e300}})", "bonusRangeRatio.b"},
  };
  testsupport::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  Resources::SetRoots({folder.path()});
  int n = 0;
  for (const auto& [json, field] : cases) {
    SCOPED_TRACE(json);
    // A new name for each case ties the error to the file just loaded, so a message left by the
    // previous case can't satisfy the checks.
    const std::string name = "BadOffers" + std::to_string(++n);
    folder.Write(name + ".json", json);
    EXPECT_EQ(Resources::Load<OffersConfig>(name), nullptr);
    const std::string error = Resources::LastError();
    EXPECT_NE(error.find(name + ".json"), std::string::npos) << error;
    EXPECT_NE(error.find("'" + field + "'"), std::string::npos) << error;
  }
  // A valid asset from the same folder must load after all the failures, which shows that the
  // refusals came from the contents and not from the setup.
  folder.Write("GoodOffers.json", R"({"priceMin": 1, "priceMax": 2, )" + reviews + "}");
  EXPECT_NE(Resources::Load<OffersConfig>("GoodOffers"), nullptr) << Resources::LastError();
  Resources::ResetRoots();
}

}  // namespace
