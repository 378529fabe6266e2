// An offer pays once for its price and once more for a video's multiplier,
// however often its buttons are pressed; its review is picked for its price.

#include <algorithm>
#include <string>
#include <vector>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/settings/Settings.h"
#include "tests/game/support/Gold.h"
#include "game/flow/GameController.h"
#include "game/sale/CustomerOffer.h"
#include "game/sale/OffersConfig.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

// Gold, settings, events and the controller are held in process-wide state, so they are reset
// around each test. The saved data is pointed at a temporary folder to keep it apart from a
// player's own.
class CustomerOfferTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    GameController::ResetForTests();
    std::filesystem::create_directories(folder_.path() / "data");
    engine::Application::State().persistentDataPath = folder_.path() / "data";
    Vantle::Settings::ResetForTests();
  }
  void TearDown() override {
    Vantle::Settings::ResetForTests();
    EventDispatcher::ResetForTests();
    SecuredDouble::ResetForTests();
    GameController::ResetForTests();
  }
  // A controller that is never started: it only pays.
  void MakeController() {
    engine::BuildScope scope;
    engine::GameObject::Create("Game")->AddComponent<GameController>()->SetEnabled(false);
  }
  testsupport::TempFolder folder_;
};

TEST_F(CustomerOfferTest, EachPaymentIsMadeOnceWithGoldKeptWhole) {
  struct Case {
    double price;
    float mult;
    double accepted;  // halves go to even
    double paid;      // after Accept, AcceptMultiplyByAds(mult), and both again
  };
  // The video adds the price times one less than the multiplier. For 35.5 times 3, accepting gives
  // 36 and the video 71, which makes 107; tripling the rounded 36 would give 108. For 40.5 times
  // 2, both halves go down to 40, which makes 80.
  const std::vector<Case> cases = {{100, 2, 100, 200}, {35.5, 3, 36, 107}, {80, 1, 80, 80}, {40.5, 2, 40, 80}};
  MakeController();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price) + " x " + std::to_string(c.mult));
    // Gold carries over between cases, so it starts from zero for the totals to be those of this
    // offer alone.
    gametest::SetGoldTo(0.0);
    CustomerOffer offer(c.price, false, "Reviews/Good0");
    EXPECT_TRUE(offer.Accept());
    EXPECT_EQ(Vantle::Settings::Gold().Value(), c.accepted);
    EXPECT_FALSE(offer.Accept());
    EXPECT_EQ(Vantle::Settings::Gold().Value(), c.accepted) << "a second accept paid again";
    // This succeeds even for a multiplier of 1, where it adds nothing: the result says that the
    // step was taken, not that gold came in.
    EXPECT_TRUE(offer.AcceptMultiplyByAds(c.mult));
    EXPECT_FALSE(offer.AcceptMultiplyByAds(c.mult));
    EXPECT_FALSE(offer.Accept());
    EXPECT_EQ(Vantle::Settings::Gold().Value(), c.paid);
    EXPECT_TRUE(offer.accepted());
    EXPECT_TRUE(offer.multiplyAccepted());
  }
}

TEST_F(CustomerOfferTest, WithoutAControllerNothingIsPaidOrMarkedSoALaterAcceptStillPays) {
  CustomerOffer offer(50.0, false, "");
  // A failed payment must leave the offer unmarked. If the mark were set first, the accept further
  // down would be refused and the 50 lost.
  EXPECT_FALSE(offer.Accept());
  EXPECT_FALSE(offer.AcceptMultiplyByAds(2));
  EXPECT_FALSE(offer.accepted());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no GameController"));
  MakeController();
  EXPECT_TRUE(offer.Accept());
  EXPECT_EQ(Vantle::Settings::Gold().Value(), 50);
}

TEST_F(CustomerOfferTest, AnOfferTakesAReviewOfTheOffersTuning) {
  const OffersConfig& offers = OffersConfig::Instance();
  std::vector<std::string> texts;
  // The texts of all entries are pooled, because a review may be drawn from any of them whatever
  // the price.
  for (const auto& entry : offers.priceExpressions)
    texts.insert(texts.end(), entry.expressions.begin(), entry.expressions.end());
  ASSERT_FALSE(texts.empty());
  for (double price : {0.0, 47.0, 120.0}) {
    // Without an expression argument the offer picks its own review. The draw isn't seeded, so
    // only membership in the pool can be checked.
    const CustomerOffer offer(price, true);
    EXPECT_TRUE(offer.isAds);
    EXPECT_EQ(offer.price.Value(), price);
    EXPECT_NE(std::find(texts.begin(), texts.end(), offer.expression), texts.end()) << offer.expression;
  }
}

}  // namespace
