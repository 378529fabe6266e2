// The screens' templates: each wires every field its class reads, and its
// buttons reach their handlers when a finger taps them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Fingers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/popups/GameSettingsPopup.h"
#include "game/sale/ClientView.h"
#include "game/sale/SoldView.h"
#include "game/scenes/screens/CommonUITemplate.h"
#include "game/scenes/screens/GameLostUITemplate.h"
#include "game/scenes/screens/GameUITemplate.h"
#include "game/scenes/screens/GameWonUITemplate.h"
#include "game/scenes/screens/HomeUITemplate.h"
#include "game/shop/ShopToolPopup.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/game/support/Gold.h"

namespace gametest {
namespace {

using engine::Vector2;

// Builds each screen from its template, checks that the fields its class reads are set, then shows
// it and taps its buttons with simulated fingers. A tap is judged by its effect: a popup on top, a
// changed screen, an analytics value, a backend call or a log entry. Some buttons need a state
// prepared first, such as an active level, a stage switched on or a rewarded video marked ready.
// Waits between steps matter, because several controls ignore or hide from early taps.
class ScreenBuildersTest : public ScreensTest {
 protected:
  engine::GameObject* Child(engine::Component* root, const std::string& path) const { return Find(root, path); }

  // Averages two opposite corners: (100, 200) and (300, 260) give (200, 230). The cast is
  // unchecked, so the object must have a RectTransform. The result is handed to the finger input
  // as a screen position.
  static Vector2 CentreOf(engine::GameObject* object) {
    const auto corners = static_cast<engine::RectTransform*>(object->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }

  // A level that has not started: play and restart have something to act on.
  LevelRoot* WaitingLevel() {
    // The level gets no product. Restarting it therefore ends in a logged error, which the GameUI
    // test uses as its sign that the tap arrived.
    auto* level = engine::GameObject::Create("Waiting Level")->AddComponent<LevelRoot>();
    game->activeRoot = level;
    return level;
  }
};

TEST_F(ScreenBuildersTest, CommonUIWiresItsCounterCoinsAndSettings) {
  CommonUI* ui = CommonUITemplate::Build(screens);
  Step();
  EXPECT_TRUE(ui->IsSeparated());
  EXPECT_TRUE(ui->IsShown());
  ASSERT_TRUE(ui->cashText);
  EXPECT_NE(ui->cashText->gameObject()->GetComponent<engine::Text>(), nullptr);
  ASSERT_TRUE(ui->flyingCashParent);
  ASSERT_TRUE(ui->flyingCashParentPopup);
  EXPECT_NE(ui->flyingCashParent.get(), ui->flyingCashParentPopup.get());
  ASSERT_TRUE(ui->flyingCashPrefab);
  // The prefab is a callable that builds a coin under the parent it is given, so calling it once
  // checks both the result and its place.
  engine::RectTransform* coin = ui->flyingCashPrefab(ui->flyingCashParent.get());
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->transform()->IsChildOf(ui->flyingCashParent.get()));

  Tap(Child(ui, "Settings"));
  Run(30);
  EXPECT_NE(dynamic_cast<GameSettingsPopup*>(Top()), nullptr);
  EXPECT_EQ(analytics->ValuesOf("button_others_clicked", "other_button_name"), std::vector<std::string>{"setting"});
}

TEST_F(ScreenBuildersTest, HomeUIWiresItsPartsAndItsButtons) {
  HomeUI* home = HomeUITemplate::Build(screens);
  EXPECT_FALSE(home->IsShown());
  ASSERT_TRUE(home->content && home->firstOpen && home->tapToPlay && home->progressBlocker &&
              home->quickPressBlocker);
  EXPECT_NE(Child(home, std::string("Content/") + HomeUITemplate::kWorkshopBarPlace), nullptr);
  // Needed before the tap on play further down, which acts on the active level.
  WaitingLevel();
  home->Show();
  EXPECT_FALSE(home->progressBlocker->activeSelf());
  EXPECT_TRUE(home->quickPressBlocker->activeSelf());
  // Tapped with no wait after Show, while the quick-press blocker is still on; 30 frames later the
  // blocker is off.
  Tap(home->tapToPlay.get());
  EXPECT_TRUE(home->IsShown()) << "the blocker swallows a press right after the screen appears";
  Run(30);
  EXPECT_FALSE(home->quickPressBlocker->activeSelf());

  Tap(Child(home, "Content/Tool Shop"));
  Run(30);
  EXPECT_NE(dynamic_cast<ShopToolPopup*>(Top()), nullptr);
  // The shop popup is dismissed before play is tapped, so the tap meets the home screen again.
  controller->DismissAll(false);
  Run(30);

  Tap(home->tapToPlay.get());
  EXPECT_FALSE(home->IsShown()) << "play hides the home screen";
}

TEST_F(ScreenBuildersTest, GameUIWiresItsStagesAndButtons) {
  GameUI* ui = GameUITemplate::Build(screens);
  ASSERT_TRUE(ui->holdButton && ui->stage1 && ui->stage2 && ui->stage3 && ui->nextButton && ui->nextButtonToggle);
  ASSERT_NE(ui->ColorSelector(), nullptr);
  EXPECT_TRUE(ui->ColorSelector()->transform()->IsChildOf(ui->stage3->transform())) << "it shows in Paint only";
  EXPECT_NE(Child(ui, std::string("Stage3/") + GameUITemplate::kColorSelectorPlace), nullptr);
  for (const auto& stage : {ui->stage1, ui->stage2, ui->stage3}) EXPECT_FALSE(stage->activeSelf());
  EXPECT_TRUE(ui->nextButton->transform()->IsChildOf(ui->stage3->transform()));
  EXPECT_TRUE(ui->holdButton->transform()->IsChildOf(ui->stage2->transform()));
  // Here the subscription itself is checked, without a tap: the click event must hold this
  // screen's own handler.
  EXPECT_TRUE(ui->nextButton->onClick.Contains(engine::Event<>::Handler(ui, &GameUI::OnNextPressed)));

  ui->Show();
  // The stages start switched off, and the next button lives under the third.
  ui->stage3->SetActive(true);
  ui->ToggleNext(false);
  EXPECT_FALSE(ui->IsNextEnabled());
  EXPECT_EQ(ui->nextButtonToggle->image->sprite, ui->nextButtonToggle->spriteOff);
  ui->ToggleNext(true);
  EXPECT_EQ(ui->nextButtonToggle->image->sprite, ui->nextButtonToggle->spriteOn);
  // Without this, the two sprite checks above would also pass if both fields held the same sprite
  // or none.
  EXPECT_NE(ui->nextButtonToggle->spriteOn, ui->nextButtonToggle->spriteOff);

  WaitingLevel();
  log.Clear();
  Tap(Child(ui, "Restart"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameController: Play without a product"))
      << "restart replays the level's product";
}

TEST_F(ScreenBuildersTest, TheHoldButtonIsHeldUntilItsFingerIsLiftedWherever) {
  GameUI* ui = GameUITemplate::Build(screens);
  ui->Show();
  ui->stage2->SetActive(true);
  Step();
  const Vector2 button = CentreOf(ui->holdButton->gameObject());
  engine::FingerInput::InjectDown(0, button);
  Step();
  EXPECT_TRUE(ui->IsPressingHold());
  // The move goes 200 across and 500 up from the button's centre, and the release happens at that
  // same far point, so the hold cannot depend on the finger being over the button.
  engine::FingerInput::InjectMove(0, {button.x + 200, button.y + 500});
  Step();
  EXPECT_TRUE(ui->IsPressingHold()) << "the finger left the button but is still down";
  engine::FingerInput::InjectUp(0, {button.x + 200, button.y + 500});
  Step();
  EXPECT_FALSE(ui->IsPressingHold()) << "lifted outside the button";

  engine::FingerInput::InjectDown(0, button);
  Step();
  ASSERT_TRUE(ui->IsPressingHold());
  // No frame runs before the next check: switching the stage off must end the hold at once, not at
  // the next input update.
  ui->stage2->SetActive(false);  // the stage ends under the finger
  EXPECT_FALSE(ui->IsPressingHold());
  // The simulated finger is still down after the button let go, so it is lifted and a frame is run
  // to end the touch.
  engine::FingerInput::InjectUp(0, button);
  Step();
}

TEST_F(ScreenBuildersTest, GameWonUIWiresItsViewsAndTheTapToSell) {
  GameWonUI* won = GameWonUITemplate::Build(screens);
  ASSERT_TRUE(won->tapToSell);
  // The won screen's fields are cast to the concrete views; a view of another type gives null and
  // stops the test before it is used.
  auto* view = dynamic_cast<ClientView*>(won->clientView.get());
  auto* sold = dynamic_cast<SoldView*>(won->soldView.get());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(sold, nullptr);
  EXPECT_TRUE(view->costView && view->clientOrder && view->review && view->marketPriceView && view->clientIcon &&
              view->nextOfferButton && view->bestOfferButton);
  EXPECT_TRUE(sold->product && sold->costView && sold->nothankView);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_FALSE(sold->gameObject()->activeSelf());

  won->Show();
  Tap(won->tapToSell.get());
  EXPECT_TRUE(won->tapToSell->activeSelf()) << "too early: the tap that won the level must not sell";
  // The first tap came right after Show and was ignored. After 60 more frames the same tap is
  // accepted and hides the object.
  Run(60);
  Tap(won->tapToSell.get());
  EXPECT_FALSE(won->tapToSell->activeSelf());
}

TEST_F(ScreenBuildersTest, TheCustomerViewsButtonsReachTheirHandlers) {
  // The overlay supplies the coins that an accepted sale sends.
  CommonUITemplate::Build(screens);
  GameWonUI* won = GameWonUITemplate::Build(screens);
  auto* view = dynamic_cast<ClientView*>(won->clientView.get());
  FinishedLevel();
  // Starting from zero makes the gold after Accept equal to the payment alone.
  SetGoldTo(0);
  won->Show();
  view->Open();
  Run(30);
  Tap(view->nextOfferButton.get());
  EXPECT_EQ(view->currentIndex, 1);
  Tap(view->nextOfferButton.get());
  // Two taps move the index from 0 through 1 to 2, and the best-offer button must be visible
  // there.
  ASSERT_TRUE(view->bestOfferButton->activeInHierarchy());
  backend->rewardedReady = true;
  Tap(view->bestOfferButton.get());
  // The video is requested but its reward is never fired, so Accept still sells at the offer with
  // index 2.
  EXPECT_EQ(backend->CountOf("ShowRewarded"), 1);
  Tap(Child(view, "Accept"));
  // The price is rounded to a whole amount with halves to even: 12.5 pays 12 and 13.5 pays 14.
  EXPECT_DOUBLE_EQ(Gold(), std::nearbyint(view->offers[2]->price.Value()));
}

TEST_F(ScreenBuildersTest, TheSaleViewsButtonsReachTheirHandlers) {
  GameWonUI* won = GameWonUITemplate::Build(screens);
  auto* sold = dynamic_cast<SoldView*>(won->soldView.get());
  LevelRoot* level = FinishedLevel();
  won->Show();
  // The view is opened directly with the level's first offer and a null first field, skipping the
  // customer view.
  sold->Open(ProductData{nullptr, level->finalOffers()[0]});
  Run(30);
  backend->rewardedReady = true;
  Tap(Child(sold, "Video"));
  EXPECT_EQ(backend->CountOf("ShowRewarded"), 1);
  // With the 30 frames above this makes 130, just past the 120 that two seconds take at 60 frames
  // a second.
  Run(100);
  ASSERT_TRUE(sold->nothankView->activeInHierarchy());
  Tap(sold->nothankView.get());
  EXPECT_TRUE(sold->closed());
}

TEST_F(ScreenBuildersTest, GameLostUIHasARestartButtonThatDoesNothing) {
  GameLostUI* lost = GameLostUITemplate::Build(screens);
  EXPECT_FALSE(lost->IsShown());
  lost->Show();
  Run(2);
  engine::GameObject* restart = Child(lost, "Panel/Restart");
  ASSERT_NE(restart, nullptr);
  // Cleared after the screen is up, so an error found below comes from the tap.
  log.Clear();
  Tap(restart);
  EXPECT_TRUE(lost->IsShown());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace gametest
