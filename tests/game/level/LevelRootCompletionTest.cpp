// A finished level's offers, its product picture and its market range, the
// multiplier behind them, and a completion that happens once however it is
// reached.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/sale/OffersConfig.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

using gametest::GameSceneTest;

class LevelRootCompletionTest : public GameSceneTest {};

TEST_F(LevelRootCompletionTest, TheMultiplierIsTheSpecialCashMultTimesThePlayTimeBonus) {
  struct Case {
    bool special;
    float playTime;
    float multiplier;  // specialCashMult 2; bonus 0.1 at 10 s or less, 0 at 50 s or more
  };
  const std::vector<Case> cases = {
      {false, 0, 1.1f},  {false, 10, 1.1f}, {false, 30, 1.05f}, {false, 50, 1.0f},
      {false, 80, 1.0f}, {true, 30, 2.1f},  {true, 200, 2.0f},
  };
  BuildGame();
  const GameConfig& config = GameConfig::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.special ? "special, " : "normal, ") + std::to_string(c.playTime) + " s");
    EXPECT_NEAR(LevelRoot::OfferMultiplier(c.special, c.playTime, config, &OffersConfig::Instance()), c.multiplier,
                1e-6f);
  }
  EXPECT_EQ(LevelRoot::OfferMultiplier(true, 5, config, nullptr), 2.0f) << "no tuning, no bonus";
}

TEST_F(LevelRootCompletionTest, ThreeOffersInTheRangeAndAFourthBehindAVideoAtOneAndAHalfTimesTheBest) {
  BuildGame();
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    if (level > 0) game->PlayNext(false);
    ASSERT_TRUE(FinishLevelByDebug());
    const LevelRoot& done = *root();
    const float m = done.OfferMultiplier();
    const OffersConfig& offers = OffersConfig::Instance();
    ASSERT_EQ(done.finalOffers().size(), 4u);
    double best = 0;
    for (int i = 0; i < 3; ++i) {
      const CustomerOffer& offer = *done.finalOffers()[static_cast<std::size_t>(i)];
      EXPECT_FALSE(offer.isAds);
      EXPECT_GE(offer.price.Value(), offers.priceMin.Value() * m - 1e-3);
      EXPECT_LE(offer.price.Value(), offers.priceMax.Value() * m + 1e-3);
      EXPECT_FALSE(offer.expression.empty());
      best = std::max(best, offer.price.Value());
    }
    const CustomerOffer& ads = *done.finalOffers()[3];
    EXPECT_TRUE(ads.isAds);
    EXPECT_DOUBLE_EQ(ads.price.Value(), 1.5 * best);

    // The market range: 10 to 14 either side of m times the middle of the base range.
    const float centre = m * (offers.priceMin.AsFloat() + offers.priceMax.AsFloat()) * 0.5f;
    const double below = centre - done.finalMarketMinPrice().Value();
    const double above = done.finalMarketMaxPrice().Value() - centre;
    for (double spread : {below, above}) {
      EXPECT_GE(spread, 10 - 1e-3);
      EXPECT_LE(spread, 14 + 1e-3);
      EXPECT_NEAR(spread, std::nearbyint(spread), 1e-3) << "a whole number of gold";
    }
  }
}

TEST_F(LevelRootCompletionTest, TheHeadlessPictureIsKeptWholeAndTransparentWhenNothingCouldBeTrimmed) {
  BuildGame();
  const engine::Vector3 woodAt = root()->woodObject->transform()->position();
  const engine::Vector3 cameraAt = root()->captureCam->transform()->position();
  ASSERT_TRUE(FinishLevelByDebug());
  const engine::Texture2D* picture = root()->finalCapture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->name(), "complete_capture");
  EXPECT_EQ(picture->width(), 512);
  EXPECT_EQ(picture->height(), 512);
  EXPECT_EQ(picture->GetPixel(256, 256).a, 0.0f);
  EXPECT_FALSE(root()->captureCam->gameObject()->activeSelf());
  EXPECT_EQ(root()->captureCam->transform()->position(), cameraAt) << "the capture camera was not moved back";
  // The piece came back from the capture pose before its show began: it
  // stands near where it was, far from the capture pose below the floor.
  EXPECT_LT((root()->woodObject->transform()->position() - woodAt).Magnitude(), 3.0f);
}

TEST_F(LevelRootCompletionTest, ALevelCompletesOnceWhetherByItsLastDecalOrTheDebugWin) {
  BuildGame();
  ASSERT_TRUE(StartLevel());
  game->DebugNext();
  ASSERT_TRUE(WaitForTool());
  game->DebugNext();
  // To the last layer, then its next: the decal leaves and completion follows.
  while (true) {
    ASSERT_TRUE(WaitForTool());
    const int layer = root()->paintLayer();
    ASSERT_TRUE(root()->Next_User());
    if (root()->paintLayer() == layer) break;
  }
  ASSERT_TRUE(root()->woodObject->isTransitioning());
  // While the decal leaves, neither the next button nor the debug overlay
  // may advance the level again.
  EXPECT_FALSE(root()->CanUserNext());
  game->DebugNext();
  game->DebugWin();
  ASSERT_TRUE(RunUntil([this] { return root()->completed(); }));
  Run(5);
  game->DebugWin();
  EXPECT_EQ(ProductResources::Instance()->products.front().CompletedTimes(), 1) << "booked twice";
  EXPECT_FALSE(root()->playing());
  EXPECT_FALSE(root()->Next_User());
}

}  // namespace
