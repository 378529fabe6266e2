// The customer view: who is shown with which buttons, what accepting pays
// (once), the video offer reached only through its video, and the picture
// handed to the sale view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/localization/T.h"
#include "game/sale/ClientResources.h"
#include "tests/game/sale/SaleFixture.h"

namespace gametest {
namespace {

class ClientViewTest : public SaleTest {};

// The index counts from zero and the label from one, so index 0 reads CLIENT 1/3. The video offer
// is left out of the label's total.
struct CustomerCase {
  int index;
  const char* order;
  bool next;
  bool best;
};

class CustomerShownTest : public ClientViewTest, public ::testing::WithParamInterface<CustomerCase> {};

TEST_P(CustomerShownTest, ShowsTheCustomerWithTheButtonThatLeadsOn) {
  const CustomerCase& c = GetParam();
  OpenAt(c.index);
  ASSERT_EQ(view->offers.size(), 4u) << "three customers and the video offer";
  EXPECT_EQ(view->currentIndex, c.index);
  EXPECT_EQ(view->clientOrder->text, c.order);
  EXPECT_EQ(view->costView->text, PriceText(Price(c.index)));
  // The cast is there because the case holds a signed index, while the vector takes an unsigned
  // one.
  const std::string& expression = view->offers[static_cast<std::size_t>(c.index)]->expression;
  // The expression is a key into the translations. A key without a translation is expected to show
  // as itself, hence the fallback.
  EXPECT_EQ(view->review->text, T::_(expression).value_or(expression));
  EXPECT_FALSE(view->review->text.empty());
  // The lookup by index is stable within a seed, so asking again here gives the very sprite the
  // view was handed.
  EXPECT_EQ(view->clientIcon->sprite.get(), ClientResources::Instance().GetRandomClient(c.index));
  EXPECT_EQ(view->nextOfferButton->activeSelf(), c.next);
  EXPECT_EQ(view->bestOfferButton->activeSelf(), c.best);
  // Comparing the whole list also catches a button reported twice, or reported while hidden.
  const std::vector<std::string> shown = analytics->ValuesOf("ad_button_shown", "adType");
  EXPECT_EQ(shown, c.best ? std::vector<std::string>{"BestOffer"} : std::vector<std::string>{});
}

// The first two customers lead on through the next button. The third is the last one reachable
// without a video, so the best offer button takes its place.
INSTANTIATE_TEST_SUITE_P(Customers, CustomerShownTest,
                         ::testing::Values(CustomerCase{0, "CLIENT 1/3", true, false},
                                           CustomerCase{1, "CLIENT 2/3", true, false},
                                           CustomerCase{2, "CLIENT 3/3", false, true}));

TEST_F(ClientViewTest, TheVideoOfferCannotBeReachedWithoutTheVideo) {
  OpenAt(2);
  Run(30);  // the view has popped open
  // The tap below proves something only if the button is really hidden, so that is settled first.
  ASSERT_FALSE(view->nextOfferButton->activeInHierarchy());
  Tap(view->nextOfferButton.get());  // where the next button would be
  EXPECT_EQ(view->currentIndex, 2);
  EXPECT_EQ(view->clientOrder->text, "CLIENT 3/3");
}

TEST_F(ClientViewTest, NextStopsAtTheLastOffer) {
  OpenAt(2);
  // From index 2 this step reaches the video offer at 3. The second call has nowhere to go and
  // must leave the index there, inside the four offers.
  view->Next();  // the video's completion takes this step
  view->Next();
  EXPECT_EQ(view->currentIndex, 3);
  EXPECT_EQ(view->costView->text, PriceText(Price(3)));
}

TEST_F(ClientViewTest, ShowsTheMarketRangeInWholeMoney) {
  view->Open();
  // Both ends are rounded before they are turned into text, so the expected string carries no
  // fractions.
  const std::string expected =
      std::string("$") + root->finalMarketMinPrice().Round().ToString() + " - $" + root->finalMarketMaxPrice().Round().ToString();
  EXPECT_EQ(view->marketPriceView->gameObject()->GetComponent<engine::Text>()->text, expected);
}

class AcceptTest : public ClientViewTest, public ::testing::WithParamInterface<int> {};

// Runs once for each ordinary customer; the video offer has its own tests, as it is paid by
// another route.
TEST_P(AcceptTest, AcceptingPaysThatCustomersPriceOnceAndHandsTheSaleOn) {
  const int index = GetParam();
  OpenAt(index);
  view->Accept();
  // If this paid again, the gold below would be the start plus twice the price.
  view->Accept();  // a second tap in the same opening
  EXPECT_DOUBLE_EQ(Gold(), kStartGold + Paid(index));
  EXPECT_DOUBLE_EQ(Flying(), Paid(index)) << "one flight of coins holds the counter back";
  EXPECT_FALSE(view->gameObject()->activeSelf());
  // Exactly one offer may be marked: the index that was sold, with the video offer at 3 untouched.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(root->finalOffers()[static_cast<std::size_t>(i)]->accepted(), i == index);

  // Read after the view has closed, so the view must still know which offer it sold. The sold view
  // then has to show that customer's price.
  const ProductData sale = view->SaleData();
  EXPECT_EQ(sale.offer, root->finalOffers()[static_cast<std::size_t>(index)]);
  sold->Open(sale);
  EXPECT_EQ(sold->costView->text, PriceText(Price(index)));
}

INSTANTIATE_TEST_SUITE_P(Customers, AcceptTest, ::testing::Values(0, 1, 2));

// One run of the video. The events are replayed in the order written, so SRD is a video watched to
// its reward and SD one closed before it.
struct VideoCase {
  const char* name;
  bool available;
  std::string events;  // after the show: 'S' displayed, 'R' reward, 'D' dismissed
  bool paid;
};

class BestOfferTest : public ClientViewTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(BestOfferTest, TheVideoOfferIsPaidOnlyForAWatchedVideo) {
  const VideoCase& c = GetParam();
  // Set before the click, whose result depends on it: without a ready video no show may be
  // requested at all.
  backend->rewardedReady = c.available;
  OpenAt(2);
  view->BestOfferClicked();
  EXPECT_EQ(backend->CountOf("ShowRewarded"), c.available ? 1 : 0);
  EXPECT_DOUBLE_EQ(Gold(), kStartGold) << "nothing before the video ends";
  for (char e : c.events) {
    if (e == 'S') backend->FireRewardedDisplayed();
    if (e == 'R') backend->FireReward();
    if (e == 'D') backend->FireRewardedDismissed();
  }
  // The checks come after a further step, so they see the outcome once the callbacks have been
  // followed up.
  Step();
  const std::shared_ptr<CustomerOffer> best = root->finalOffers()[3];
  // Moving to the video offer and paying for it belong together. Without the reward the view stays
  // on the third customer, still open and with that sale still to be made.
  EXPECT_EQ(view->currentIndex, c.paid ? 3 : 2);
  EXPECT_EQ(best->accepted(), c.paid);
  EXPECT_DOUBLE_EQ(Gold(), kStartGold + (c.paid ? Paid(3) : 0));
  EXPECT_DOUBLE_EQ(Flying(), c.paid ? Paid(3) : 0);
  if (c.paid) {
    EXPECT_EQ(view->SaleData().offer, best);
  }
  EXPECT_EQ(view->gameObject()->activeSelf(), !c.paid);
}

// The last argument names each run after its case. Such names must be unique and made of plain
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, BestOfferTest,
                         ::testing::Values(VideoCase{"Watched", true, "SRD", true},
                                           VideoCase{"ClosedEarly", true, "SD", false},
                                           VideoCase{"NoVideo", false, "", false}),
                         [](const ::testing::TestParamInfo<VideoCase>& p) { return std::string(p.param.name); });

TEST_F(ClientViewTest, TheVideoOfferIsPaidOnceAndOnlyInAnOpeningThatSoldNothing) {
  backend->rewardedReady = true;
  OpenAt(2);
  view->Accept();
  // The view is closed by now, yet the click and the full set of callbacks still arrive, as they
  // might from a late video. The gold must hold the third customer's price alone.
  view->BestOfferClicked();
  backend->FireRewardedDisplayed();
  backend->FireReward();
  backend->FireRewardedDismissed();
  EXPECT_DOUBLE_EQ(Gold(), kStartGold + Paid(2)) << "the sale was made already";
  EXPECT_FALSE(root->finalOffers()[3]->accepted());
}

TEST_F(ClientViewTest, WithoutALevelItShowsNoOfferAndSellsNothing) {
  // The level has to go before the view opens, because opening is when the offers are gathered
  // from it.
  game->activeRoot.Reset();
  view->Open();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ClientView: no level in play"));
  EXPECT_TRUE(view->offers.empty());
  EXPECT_FALSE(view->nextOfferButton->activeSelf());
  EXPECT_FALSE(view->bestOfferButton->activeSelf());
  // With no offers there is nothing to index, so accepting must return without paying.
  view->Accept();
  EXPECT_DOUBLE_EQ(Gold(), kStartGold);
  EXPECT_EQ(view->SaleData().offer, nullptr);
}

TEST_F(ClientViewTest, TheSalePictureIsTheWholeCaptureAndGoesWithItsLevel) {
  game->PlayNext(true);  // a real level, whose completion takes a picture
  LevelRoot* level = game->activeRoot.get();
  ASSERT_NE(level, nullptr);
  level->Complete();
  ASSERT_NE(level->finalCapture(), nullptr);
  view->Open();

  const ProductData sale = view->SaleData();
  ASSERT_NE(sale.sprite, nullptr);
  // The sprite shares the level's own texture, and its rectangle spans the full width and height,
  // so nothing is copied or cropped.
  EXPECT_EQ(sale.sprite->texture(), level->finalCapture());
  EXPECT_EQ(sale.sprite->rect().width(), static_cast<float>(level->finalCapture()->width()));
  EXPECT_EQ(sale.sprite->rect().height(), static_cast<float>(level->finalCapture()->height()));
  EXPECT_EQ(sale.sprite->normalizedPivot(), engine::Vector2(0.5f, 0.5f));
  // The same pointer must come back, so repeated calls don't pile up sprites.
  EXPECT_EQ(view->SaleData().sprite, sale.sprite) << "one picture per capture";

  // The reference is taken while the sprite is alive and turns false once it is destroyed. The raw
  // pointer in the sale data can't tell this and must not be used after the next line.
  const engine::Ref<engine::Sprite> picture(sale.sprite);
  game->PlayNext(false);
  EXPECT_FALSE(picture) << "the picture went with its level";
}

}  // namespace
}  // namespace gametest
