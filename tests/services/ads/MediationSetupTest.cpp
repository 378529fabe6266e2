// Set-up of the facade, the SDK-ready step, the banner, consent, and the
// operations before a back-end exists.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/popups/PopupController.h"
#include "tests/services/ads/MediationFixture.h"

namespace adstest {
namespace {

using Position = Mediation::BannerPosition;

TEST_F(MediationTest, InitializeSubscribesToEveryEventOnceAndStartsTheBackEnd) {
  Mediation::Initialize();
  // The second call must change nothing but the log: subscribing again would turn the handler
  // counts below into 2, and each ad event would be handled twice.
  Mediation::Initialize();
  ASSERT_NE(backend, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Mediation is already initialized"));
  EXPECT_EQ(backend->CountOf("Initialize"), 1);
  const std::vector<std::size_t> counts{
      backend->OnInterstitialLoadedEvent().Count(),      backend->OnInterstitialLoadFailedEvent().Count(),
      backend->OnInterstitialDisplayedEvent().Count(),   backend->OnInterstitialDisplayFailedEvent().Count(),
      backend->OnInterstitialClickedEvent().Count(),     backend->OnInterstitialDismissedEvent().Count(),
      backend->OnInterstitialExpiredEvent().Count(),     backend->OnRewardedAdLoadedEvent().Count(),
      backend->OnRewardedAdLoadFailedEvent().Count(),    backend->OnRewardedAdDisplayedEvent().Count(),
      backend->OnRewardedAdDisplayFailedEvent().Count(), backend->OnRewardedAdClickedEvent().Count(),
      backend->OnRewardedAdDismissedEvent().Count(),     backend->OnRewardedAdReceivedRewardEvent().Count(),
      backend->OnRewardedAdExpiredEvent().Count()};
  // Fifteen events with one handler each; an event added to the back-end interface needs its count
  // in the list above and a larger number here.
  EXPECT_EQ(counts, std::vector<std::size_t>(15, 1));
  EXPECT_EQ(Mediation::Client(), backend);
}

TEST_F(MediationTest, TheSdkReadyStepLoadsAVideoAndShowsTheBannerButNoInterstitial) {
  Mediation::Initialize();
  EXPECT_FALSE(Mediation::SdkInitialized);
  // The fake reports that it is ready only when told to, which lets the test look at the state
  // between the start and the ready step.
  backend->CompleteInitialization();
  EXPECT_TRUE(Mediation::SdkInitialized);
  EXPECT_EQ(dispatched, std::vector<Vantle::EventType>{Vantle::EventType::MopubInitialized});
  // The whole list is compared, so the order is fixed as well: the video is requested before the
  // banner is loaded and shown, and any interstitial load would fail the test.
  EXPECT_EQ(backend->calls, (std::vector<std::string>{"Initialize", "LoadRewarded", "LoadBanner", "ShowBanner"}));
  EXPECT_EQ(backend->bannerPositions, std::vector<Position>{Position::BottomCenter});
}

// Analytics, below the facade, reaches it through the request the facade
// sets when it starts: the first level of number 2 or more loads one
// interstitial, once per process.
TEST_F(MediationTest, AnalyticsAsksTheStartedFacadeForTheFirstInterstitialOnce) {
  InitializeReady();
  Analytics::LevelStart(0);
  EXPECT_EQ(backend->CountOf("LoadInterstitial"), 0) << "the first level asks for none";
  // The argument counts from zero, so 1 is level number 2 and triggers the load; the next level
  // must not load again.
  Analytics::LevelStart(1);
  Analytics::LevelStart(2);
  EXPECT_EQ(backend->CountOf("LoadInterstitial"), 1);
}

TEST_F(MediationTest, TheBannerKeepsThePositionOfTheFirstCall) {
  InitializeReady();  // shows the banner at the bottom centre
  // Showing again reaches the back-end, but the new position is ignored because the banner already
  // exists; for the same reason the load below is not forwarded at all. The call counts start
  // after the ready step, whereas bannerPositions still holds the entry made during it.
  Mediation::ShowBanner(Position::TopLeft);
  Mediation::LoadBanner(Position::Centered);
  EXPECT_EQ(backend->bannerPositions, std::vector<Position>{Position::BottomCenter});
  EXPECT_EQ(backend->CountOf("ShowBanner"), 1);
  EXPECT_EQ(backend->CountOf("LoadBanner"), 0);
}

TEST_F(MediationTest, TheBannerSwitchStopsShowing) {
  // Set before start-up because the ready step itself shows the banner. With the switch off the
  // banner is not even loaded, so no position is recorded.
  Mediation::SupportBanner = false;
  InitializeReady();
  Mediation::ShowBanner();
  EXPECT_EQ(backend->CountOf("ShowBanner"), 0);
  EXPECT_TRUE(backend->bannerPositions.empty());
}

TEST_F(MediationTest, BeforeInitializeEveryOperationIsHarmless) {
  EXPECT_FALSE(Mediation::IsRewardedAvailable());
  EXPECT_FALSE(Mediation::IsInterstitialAvaliable());
  EXPECT_FALSE(Mediation::GdprApplicable());
  Mediation::ShowBanner();
  Mediation::HideBanner();
  Mediation::DestroyBanner();
  Mediation::RequestInterstitial();
  Mediation::RequestRewardedVideo();
  Mediation::GrantGdpr();
  Mediation::RevokeGdpr();
  // None of the calls above may create the back-end as a side effect.
  EXPECT_EQ(backend, nullptr);
  // The banner was never created, so a later call still creates it.
  InitializeReady();
  EXPECT_EQ(backend->bannerPositions.size(), 1u);
}

// The answer has three states: an empty optional means the back-end does not know yet, and the
// facade must report that as false, just like a plain no.
struct GdprCase {
  const char* name;
  std::optional<bool> applicable;
  bool expected;
};

class GdprApplicableTest : public MediationTest, public ::testing::WithParamInterface<GdprCase> {};

TEST_P(GdprApplicableTest, TrueOnlyWhenTheBackEndSaysSo) {
  Mediation::Initialize();
  backend->SetIsGdprApplicable(GetParam().applicable);
  EXPECT_EQ(Mediation::GdprApplicable(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GdprApplicableTest,
                         ::testing::Values(GdprCase{"Unknown", std::nullopt, false}, GdprCase{"No", false, false},
                                           GdprCase{"Yes", true, true}),
                         [](const ::testing::TestParamInfo<GdprCase>& p) { return std::string(p.param.name); });

TEST_F(MediationTest, ConsentAnswersReachTheBackEnd) {
  // Starting the facade is enough for consent to be passed on; the ready step has not run here.
  Mediation::Initialize();
  Mediation::GrantGdpr();
  Mediation::RevokeGdpr();
  EXPECT_EQ(backend->CountOf("GrantGdpr"), 1);
  EXPECT_EQ(backend->CountOf("RevokeGdpr"), 1);
}

// Both calls are forwarded although no banner has been shown, since the ready step was never
// completed. The facade passes hiding on as HideBanner, while the popup's button of the same name
// calls DestroyBanner.
TEST_F(MediationTest, HideAndDestroyForwardToTheBackEnd) {
  Mediation::Initialize();
  Mediation::HideBanner();
  Mediation::DestroyBanner();
  EXPECT_EQ(backend->CountOf("HideBanner"), 1);
  EXPECT_EQ(backend->CountOf("DestroyBanner"), 1);
}

TEST_F(MediationTest, TheGdprChangeHandlerLoadsAllAdsOnce) {
  Mediation::Initialize();
  Mediation::OnGdprChanged(Vantle::EventType::GdprChanged, {});
  // A second change must not request the ads again, so the load count stays at one.
  Mediation::OnGdprChanged(Vantle::EventType::GdprChanged, {});
  EXPECT_EQ(backend->CountOf("LoadRewarded"), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Mediation.OnGdprChanged</color>: GDPR Changed. Request all ads"));
}

TEST_F(MediationTest, TheDebuggerAsksThePopupControllerForTheAdDebugPopup) {
  Mediation::ShowDebugger();  // no controller: nothing
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  Vantle::PopupController::ResetForTests();
  // This controller has no popups registered, so its error about the missing type is the proof
  // that the request reached it.
  engine::GameObject::Create("Popups")->AddComponent<Vantle::PopupController>();
  Mediation::ShowDebugger();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No popup of type MediationPopup found"));
  // Reset again so that later tests do not find this controller.
  Vantle::PopupController::ResetForTests();
}

TEST_F(MediationTest, AdEventHandlersMayBeAddedAndRemovedFromOtherThreads) {
  using AdEventHandler = AdEvent::Handler;
  std::atomic<int> calls{0};
  std::vector<AdEventHandler> handlers;
  // All handlers are built before the threads start: the vector is then only read, and a removal
  // can pass the very handler that was added.
  for (int i = 0; i < 64; ++i) handlers.push_back(AdEventHandler::FromCallable([&](Mediation::AdType) { ++calls; }));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      // Thread t takes t, t + 4, t + 8 and so on, 16 handlers each with no overlap. The odd ones
      // are removed again at once, which leaves the 32 even ones.
      for (int i = t; i < 64; i += 4) {
        Mediation::OnAdShown.Add(handlers[static_cast<std::size_t>(i)]);
        if (i % 2 == 1) Mediation::OnAdShown.Remove(handlers[static_cast<std::size_t>(i)]);
      }
    });
  }
  // The main thread raises while the lists change; each raise sees one whole list.
  for (int i = 0; i < 50; ++i) Mediation::OnAdShown.Invoke(Mediation::AdType::Banner);
  for (std::thread& t : threads) t.join();
  // How many handlers the raises above reached depends on timing, so the count restarts after the
  // join and one last raise gives an exact figure.
  calls = 0;
  Mediation::OnAdShown.Invoke(Mediation::AdType::Banner);
  // 32 kept, plus the fixture's own recorder.
  EXPECT_EQ(calls.load(), 32);
  EXPECT_EQ(Mediation::OnAdShown.Count(), 33u);
}

TEST_F(MediationTest, ResetForTestsStartsAFreshProcess) {
  InitializeReady();
  // The settings are moved off their defaults first, so that the checks can tell a real reset from
  // one that does nothing.
  Mediation::SupportInterstitial = false;
  Mediation::FirstRVCountEvents.clear();
  Mediation::ResetForTests();
  EXPECT_FALSE(Mediation::SdkInitialized);
  EXPECT_TRUE(Mediation::SupportInterstitial);
  EXPECT_EQ(Mediation::FirstRVCountEvents, (std::vector<int>{20, 30}));
  EXPECT_EQ(Mediation::Client(), nullptr);
  // The fixture's own recorder goes too, so ad events raised after a reset are no longer recorded.
  EXPECT_TRUE(Mediation::OnAdShown.Empty());
}

TEST(MediationNamesTest, RewardKindsAreWrittenByTheirMemberNames) {
  using Type = Mediation::VideoHandler::Type;
  const std::vector<std::pair<Type, std::string>> names{
      {Type::None, "None"},           {Type::X2Earning, "X2Earning"},       {Type::BestOffer, "BestOffer"},
      {Type::SpecialLevel, "SpecialLevel"}, {Type::ShopMoreCoin, "ShopMoreCoin"},
      {Type::ShopUpgradeClaimMore, "ShopUpgradeClaimMore"}, {static_cast<Type>(5), "5"}};
  // The value 5 belongs to no named kind and is written as its number instead of failing.
  for (const auto& [type, name] : names) EXPECT_EQ(ToString(type), name);
  EXPECT_EQ(Mediation::Reward("gold", -3).ToString(), "Reward(gold, -3)");
}

TEST(RewardReceiverTest, DeliversTheRewardOnlyWhenRewardedAndDismissed) {
  Mediation::RewardReceiver receiver;
  int rewards = 0;
  int noRewards = 0;
  receiver.Setup(Mediation::VideoHandler::Type::BestOffer, [&] { ++rewards; }, [&] { ++noRewards; });
  // The reward is only noted here; the callback waits for the dismissal.
  receiver.OnRewarded();
  EXPECT_EQ(rewards, 0);
  receiver.OnDismissed();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(noRewards, 1);  // the dismiss callback runs at every dismissal
  // The first dismissal cleared the receiver, so a repeated one finds no reward to deliver.
  receiver.OnDismissed();
  EXPECT_EQ(rewards, 1) << "cleared once delivered";

  // Set up again because delivery emptied the receiver.
  receiver.Setup(Mediation::VideoHandler::Type::X2Earning, [&] { ++rewards; }, [&] { ++noRewards; });
  receiver.OnDisplayFailed();
  // The count was 1 after the first dismissal, so the repeated dismissal and this failure may add
  // only one run between them.
  EXPECT_EQ(noRewards, 2);
  // A failed display also empties the receiver, so nothing of this request is left for the next
  // one.
  EXPECT_EQ(receiver.RewardType, Mediation::VideoHandler::Type::None);
  EXPECT_FALSE(receiver.RewardCallback);
}

}  // namespace
}  // namespace adstest
