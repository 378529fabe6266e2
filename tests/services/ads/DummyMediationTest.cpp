// The back-end without ads: ready two seconds of game time after start-up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "services/ads/DummyMediation.h"
#include "tests/services/ads/MediationFixture.h"

namespace adstest {
namespace {

// Game time passed is frames * frameSeconds * timeScale, and ready says whether that reaches two
// seconds. At half speed, 4 frames of 0.5 give 1.0, not ready; 8 frames give 2.0, ready.
struct ReadyCase {
  const char* name;
  float timeScale;
  double frameSeconds;
  int frames;
  bool ready;
};

class DummyReadyTest : public AdsEngineTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(DummyReadyTest, ReportsReadyAfterTwoSecondsOfScaledTime) {
  const ReadyCase& c = GetParam();
  // The scale is global engine state, so it is put back to 1 before the test ends.
  engine::Time::SetTimeScale(c.timeScale);
  DummyMediation ads;
  // A counter instead of a flag, so that a callback run twice fails too.
  int ready = 0;
  ads.Initialize([&] { ++ready; });
  Run(c.frames, c.frameSeconds);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(ready, c.ready ? 1 : 0);
}

// Exactly 2.0 seconds counts as ready. The steps of 0.5 and 0.25 are exact in binary, so the limit
// is hit without rounding error.
INSTANTIATE_TEST_SUITE_P(Table, DummyReadyTest,
                         ::testing::Values(ReadyCase{"AtOnePointFiveSeconds", 1, 0.5, 3, false},
                                           ReadyCase{"AtTwoSeconds", 1, 0.5, 4, true},
                                           ReadyCase{"HalfSpeedAfterTwoRealSeconds", 0.5f, 0.5, 4, false},
                                           ReadyCase{"HalfSpeedAfterFourRealSeconds", 0.5f, 0.5, 8, true},
                                           ReadyCase{"TimeScaleZero", 0, 0.5, 100, false}),
                         [](const ::testing::TestParamInfo<ReadyCase>& p) { return std::string(p.param.name); });

TEST_F(AdsEngineTest, DummyBackEndsNeverHaveAnAdAndKeepTheirOwnConsent) {
  std::vector<std::unique_ptr<DummyMediation>> all;
  all.push_back(std::make_unique<DummyMediation>());
  all.push_back(std::make_unique<MAX>());
  all.push_back(std::make_unique<AppLovinAds>());
  all.push_back(std::make_unique<Quarv>());
  const std::vector<std::string> names{"DummyMediation", "MAX", "AppLovinAds", "Quarv"};
  for (std::size_t i = 0; i < all.size(); ++i) {
    DummyMediation& ads = *all[i];
    EXPECT_EQ(ads.Name(), names[i]);
    ads.LoadInterstitial();
    ads.LoadRewarded();
    // Asked after the load calls, to show that a load request makes no ad available here.
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    EXPECT_FALSE(ads.IsRewardedAvailable());
    // If consent were shared between the objects, the first pass would leave it true and this
    // check would fail on the second.
    EXPECT_FALSE(ads.HasUserConsent());
    ads.SetHasUserConsent(true);
    EXPECT_TRUE(ads.HasUserConsent());
  }
}

TEST_F(AdsEngineTest, DummyWithoutAnExecutorLogsAndNeverReports) {
  Executor::ResetForTests();
  DummyMediation ads;
  int ready = 0;
  ads.Initialize([&] { ++ready; });
  // Five seconds of game time, well past the two that would normally be enough.
  Run(10, 0.5);
  EXPECT_EQ(ready, 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DummyMediation.Initialize: No Executor Instance"));
}

TEST_F(MediationTest, TheFacadeOverTheDummyBecomesReadyAndShowsTheNoAdsAlert) {
  // Replaces the fixture's factory before Initialize uses it. The fixture's backend pointer
  // therefore stays null, and InitializeReady cannot be used here.
  Mediation::SetBackendFactoryForTests([] { return std::make_unique<DummyMediation>(); });
  Mediation::Initialize();
  Run(3, 0.5);
  EXPECT_FALSE(Mediation::SdkInitialized);
  // The first three frames reach 1.5 seconds, these two bring it to 2.5.
  Run(2, 0.5);
  EXPECT_TRUE(Mediation::SdkInitialized);
  EXPECT_FALSE(Mediation::ShowRewardedVideoIfAvailable(Mediation::VideoHandler::Type::BestOffer, nullptr, nullptr));
  EXPECT_EQ(plugin.CountOf(platform::NativeClasses::Utils, "showAlertDialog"), 1u);
}

}  // namespace
}  // namespace adstest
