/*
 * Checks the values in the configuration asset and what depends on them: the rating prompt, the
 * vibration rate and the store page. GlobalConfig::Instance() loads the asset through the resource
 * cache, so clearing that cache brings the stored values back. Prompts are counted from the native
 * calls the plugin records, and the settings remember which levels have already offered one.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "framework/config/GlobalConfig.h"
#include "framework/platform/Vibrator.h"
#include "framework/settings/Settings.h"
#include "tests/framework/platform/PlatformBridgeFixture.h"

namespace {

using platformtest::NativeClasses;

// The cached asset can be changed and the settings outlast a test, so both are cleared on either
// side. Otherwise a changed rate or a stored level flag would reach the next test.
class GlobalConfigTest : public platformtest::PlatformBridgeTest {
 protected:
  GlobalConfigTest() {
    Vantle::Settings::ResetForTests();
    engine::Resources::ClearCache();
  }
  ~GlobalConfigTest() override {
    Vantle::Settings::ResetForTests();
    engine::Resources::ClearCache();
  }

  std::size_t Prompts() const { return plugin.CountOf(NativeClasses::Utils, "showAlertDialog"); }
};

TEST_F(GlobalConfigTest, TheAssetHoldsTheRatePromptAndAlertTexts) {
  const GlobalConfig& config = GlobalConfig::Instance();
  EXPECT_EQ(config.TapticRate, 0.5);
  EXPECT_EQ(config.rateLevels, (std::vector<int>{3, 10, 30}));
  EXPECT_EQ(config.rateTitle, "Enjoy The Game?");
  EXPECT_EQ(config.rateMessage, "Please take a moment to rate it on the Play Store");
  EXPECT_EQ(config.rateButtonOk, "OK");
  EXPECT_EQ(config.rateButtonLater, "Later");
  EXPECT_EQ(config.noAdsTitle, "Whoops!");
  EXPECT_EQ(config.noAdsMessage, "There is no ads available right now");
  EXPECT_EQ(config.ShareMessage(), "SHARE PLZ!");
  EXPECT_EQ(&GlobalConfig::Instance(), &config) << "loaded once";
}

// The flag is stored per level, under "_has_rated_3" for level 3, as soon as the prompt is shown.
// A player who ignores the dialog is therefore not asked again at that level.
TEST_F(GlobalConfigTest, ALevelOfTheListOffersThePromptOnceEvenWithoutAnAnswer) {
  GlobalConfig& config = GlobalConfig::Instance();
  config.CheckShowRate(3);
  EXPECT_EQ(Prompts(), 1u);
  EXPECT_TRUE(GlobalConfig::HasRated(3)) << "set before any answer";
  EXPECT_EQ(Vantle::Settings::PrefsGetBool("_has_rated_3"), true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[GlobalConfig] Show Rate 3"));
  const auto args = plugin.CallsTo(NativeClasses::Utils, "showAlertDialog")[0].args;
  EXPECT_EQ(args[0], platform::NativeValue(std::string("Enjoy The Game?")));
  EXPECT_EQ(args[3], platform::NativeValue(std::string("Later")));

  config.CheckShowRate(3);
  EXPECT_EQ(Prompts(), 1u);
  // These levels lie next to 3, 10 and 30, which shows that a level must match exactly and that
  // passing one is not enough.
  for (int level : {1, 2, 4, 11, 31}) config.CheckShowRate(level);
  EXPECT_EQ(Prompts(), 1u) << "levels outside the list never offer it";
  EXPECT_FALSE(GlobalConfig::HasRated(4));

  // Level 10 has its own flag, so the prompt already shown at level 3 does not hold it back.
  config.CheckShowRate(10);
  EXPECT_EQ(Prompts(), 2u);
}

// The source is removed first, so the rate of 0.2 can only arrive because Instance() connects it
// again. The vibrator looks the asset up on each read: after the cache is cleared it sees 0.5, not
// the changed object.
TEST_F(GlobalConfigTest, TheVibratorReadsTheRateOfTheLoadedAsset) {
  Vibrator::SetRateSource(nullptr);
  GlobalConfig::Instance().TapticRate = 0.2;
  EXPECT_EQ(Vibrator::TapticRate(), 0.2) << "asking for the configuration wires the rate";
  engine::Resources::ClearCache();
  EXPECT_EQ(Vibrator::TapticRate(), 0.5) << "the asset loaded again, as shipped";
}

TEST_F(GlobalConfigTest, RatingOpensTheStorePageOfThisApp) {
  plugin.SetAnswer(NativeClasses::Utils, "getPackageName", std::string("com.woodpiece.game"));
  GlobalConfig::Instance().CheckShowRate(30);
  // Button 0 accepts the prompt, and the store opens only as a result of this press.
  plugin.PressDialogButton(0);
  EXPECT_EQ(plugin.CountOf(NativeClasses::StoreUtils, "openStore"), 1u);
}

}  // namespace
