// The whole-game bot in the tool shop of the built game scene: it buys one
// unlock through the shown tab's buy button when gold covers one, none when
// gold falls short by one, waits for the roulette, and closes the shop; a
// purchase is reported only once the preference file on disk holds it.

#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "framework/settings/Settings.h"
#include "game/bot/BotSaves.h"
#include "game/bot/GameBot.h"
#include "game/shop/ShopToolPopup.h"
#include "tests/game/scenes/BuiltGameFixture.h"
#include "workpiece/GameConfig.h"
#include "workpiece/ToolResources.h"

namespace {

class GameBotShopTest : public gametest::BuiltGameTest {
 protected:
  GameBotShopTest() {
    // On disk, as in a real run: the bot checks the file for each purchase.
    opened_ = prefs_.Open(data.path() / BotSaves::kPrefsFile);
    engine::PlayerPrefs::SetStore(&prefs_);
  }
  ~GameBotShopTest() override { engine::PlayerPrefs::SetStore(nullptr); }

  struct Visit {
    int unlocked = 0;  // tools unlocked by the visit
    double gold = 0;   // after it
    bool closed = false;
  };

  static int Unlocked() {
    int unlocked = 0;
    for (const ScriptTool* tool : ToolResources::Instance().AllTools()) unlocked += tool->IsUnlocked() ? 1 : 0;
    return unlocked;
  }

  // The bot on the home screen with that much gold, the tool shop opened
  // over it as the game opens it by itself.
  Visit ShopWith(double gold) {
    GameBot::Settings settings;
    settings.levels = 1;
    settings.seed = 4;
    settings.quitWhenFinished = false;
    bot_ = GameBot::Install(settings);
    Build();
    Vantle::Settings::AddGold(gold - Vantle::Settings::Gold().Value());
    const int before = Unlocked();
    Open<ShopToolPopup>();
    Visit visit;
    visit.closed = driver().RunUntil(
        [&] {
          const Vantle::Popup* top = Top();
          return !top || top->state() == Vantle::Popup::State::Closed;
        },
        3000);
    visit.unlocked = Unlocked() - before;
    visit.gold = Vantle::Settings::Gold().Value();
    return visit;
  }

  bool opened_ = false;
  engine::PrefsStore prefs_;
  GameBot* bot_ = nullptr;
};

TEST_F(GameBotShopTest, GoldForOneUnlockBuysExactlyOneThroughTheButton) {
  ASSERT_TRUE(opened_);
  const double cost = GameConfig::Instance().shopUnlockCost;
  const Visit visit = ShopWith(cost);
  ASSERT_TRUE(visit.closed) << "the bot did not close the tool shop";
  EXPECT_EQ(bot_->outcome(), GameBot::Outcome::Running);
  EXPECT_EQ(visit.unlocked, 1);
  EXPECT_EQ(visit.gold, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "bot: bought tool ")) << "no purchase line";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, ", gold 0, now owns tools 4 of 9"));
}

TEST_F(GameBotShopTest, GoldOneShortOfAnUnlockBuysNothingAndClosesTheShop) {
  ASSERT_TRUE(opened_);
  const double cost = GameConfig::Instance().shopUnlockCost;
  const Visit visit = ShopWith(cost - 1);
  ASSERT_TRUE(visit.closed) << "the bot did not close the tool shop";
  EXPECT_EQ(bot_->outcome(), GameBot::Outcome::Running);
  EXPECT_EQ(visit.unlocked, 0);
  EXPECT_EQ(visit.gold, cost - 1);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "bot: bought"));
}

}  // namespace
