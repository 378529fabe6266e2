/*
 * Drives the desktop ad SDK with a clock moved by hand, and checks the callbacks it reports, the
 * overlay it shows and the settings it reads. A test makes the SDK from settings, sends requests,
 * moves the clock and calls WaitForDue, after which the callbacks due by then are in the recorder.
 * Showing an ad or a banner also needs an engine frame, because the overlay acts on the request
 * there. Most checks compare the recorder's full list of lines, so an extra callback fails a test
 * just as a missing one does.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Fingers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/DesktopAdSdk.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/platform/ads/AdCallbackRecorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::AdBannerPosition;
using platform::AdSize;
using platform::DesktopAdOverlay;
using platform::DesktopAdSdk;
using platform::DesktopAdSettings;
using Lines = std::vector<std::string>;

// Settings under which a load falls due at the very clock reading it was requested at, with a
// fixed seed so that the random draws repeat. Tests start from these and change only what they are
// about.
DesktopAdSettings Instant() {
  DesktopAdSettings settings;
  settings.seed = 1;
  // The loop runs over pointers so that it changes the settings themselves and not copies of them.
  for (auto* kind : {&settings.banner, &settings.interstitial, &settings.rewarded}) {
    kind->minLatency = 0;
    kind->maxLatency = 0;
  }
  return settings;
}

class DesktopAdSdkTest : public testsupport::EngineTest {
 protected:
  DesktopAdSdkTest() {
    engine::FingerInput::Reset();
    // Points clicked by coordinates, such as (530, 500), must lie inside this size.
    engine::Screen::SetSize(540, 960);
  }
  ~DesktopAdSdkTest() override {
    // The SDK goes first, since its clock and callbacks reach into this fixture. The time scale
    // and the fingers belong to the engine, so they are put back for the next test.
    sdk.reset();
    engine::Time::SetTimeScale(1);
    engine::FingerInput::Reset();
  }

  // The callbacks are set before any request is made, so none can be missed.
  void Make(DesktopAdSettings settings) {
    DesktopAdSdk::Options options;
    options.settings = std::move(settings);
    options.clock = [this]() { return now.load(); };
    sdk = std::make_unique<DesktopAdSdk>(std::move(options));
    sdk->SetCallbacks(recorder.Callbacks());
  }
  // Moves the clock, then waits until what has fallen due is delivered. It steps no frame, so the
  // overlay does not change.
  void Advance(double seconds) {
    now = now.load() + seconds;
    sdk->WaitForDue();
  }
  // Carries a request into the overlay (one frame) and delivers what the
  // overlay reported.
  void Frame(double delta = 0.5) {
    Step(delta);
    sdk->WaitForDue();
  }
  void LoadRewarded() {
    sdk->RequestRewarded("r", {});
    sdk->WaitForDue();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(sdk->HasRewarded("r"));
  }
  // Clicks the middle of the object, found as the mean of two opposite corners: (0, 0) and (540,
  // 960) give (270, 480). The object must have a RectTransform, as the cast does not check it.
  void Click(engine::GameObject* object) {
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    const auto corners = rect->GetWorldCorners();
    ClickAt({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  }
  // Press and release get a frame each, so that the event system sees them one after the other.
  // The wait then delivers what the click caused.
  void ClickAt(engine::Vector2 point) {
    engine::FingerInput::InjectDown(0, point);
    Step();
    engine::FingerInput::InjectUp(0, point);
    Step();
    sdk->WaitForDue();
  }

  // Atomic because the SDK's worker thread reads the clock while the test moves it. The order of
  // these members matters too: the SDK is declared last and so is destroyed before the clock and
  // the recorder it uses.
  std::atomic<double> now{100.0};
  adtest::AdCallbackRecorder recorder;
  std::unique_ptr<DesktopAdSdk> sdk;
};

// One kind of ad for the fill test: name becomes the suffix of the test's name, and kind picks the
// request to make.
struct FillCase {
  const char* name;
  int kind;  // 0 banner, 1 interstitial, 2 rewarded
  std::string expected;
};

class DesktopAdSdkFillTest : public DesktopAdSdkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(DesktopAdSdkFillTest, FillRateZeroFailsEveryLoad) {
  DesktopAdSettings settings = Instant();
  settings.banner.fillRate = settings.interstitial.fillRate = settings.rewarded.fillRate = 0;
  Make(settings);
  for (int i = 0; i < 3; ++i) {
    switch (GetParam().kind) {
      case 0: sdk->CreateBanner("u", AdBannerPosition::BottomCenter, AdSize{}); break;
      case 1: sdk->RequestInterstitial("u", "", ""); break;
      default: sdk->RequestRewarded("u", {}); break;
    }
    sdk->WaitForDue();
  }
  // Three requests for the same unit give three failures, so a failed load does not leave the unit
  // marked as loading, which would swallow the next request. The round brackets pick the
  // constructor that repeats one line three times.
  EXPECT_EQ(recorder.lines(), (Lines(3, GetParam().expected)));
  EXPECT_FALSE(sdk->IsInterstitialReady("u"));
  EXPECT_FALSE(sdk->HasRewarded("u"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DesktopAdSdkFillTest,
                         ::testing::Values(FillCase{"Banner", 0, "bannerFailed(u, NO_FILL)"},
                                           FillCase{"Interstitial", 1, "interstitialFailed(u, NO_FILL)"},
                                           FillCase{"Rewarded", 2, "rewardedFailedToLoad(u, NO_FILL)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whether the worker hands over a due callback on its own, or holds it for
// the next WaitForDue (a driven clock's frame step).
struct DeliveryCase {
  const char* name;
  bool deliverWhenWaited;
  bool deliveredBeforeTheWait;
};

class DesktopAdSdkDeliveryTest : public DesktopAdSdkTest, public ::testing::WithParamInterface<DeliveryCase> {};

TEST_P(DesktopAdSdkDeliveryTest, ADueCallbackWaitsForTheNextWaitOnlyWhenAskedTo) {
  // The options are filled in here because Make has no way to set deliverWhenWaited.
  DesktopAdSdk::Options options;
  options.settings = Instant();
  options.clock = [this]() { return now.load(); };
  options.deliverWhenWaited = GetParam().deliverWhenWaited;
  sdk = std::make_unique<DesktopAdSdk>(std::move(options));
  sdk->SetCallbacks(recorder.Callbacks());
  // A wait first, at the clock reading the request then falls due at: a job
  // made after the wait belongs to the next one.
  sdk->WaitForDue();

  sdk->RequestInterstitial("u", "", "");
  // Long enough for the worker, which polls every 2 ms, to have delivered it.
  for (int i = 0; i < 200 && recorder.lines().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // When callbacks are held, the loop above runs all its 200 rounds and the list must still be
  // empty. Otherwise it stops as soon as the line is there.
  EXPECT_EQ(!recorder.lines().empty(), GetParam().deliveredBeforeTheWait);

  sdk->WaitForDue();
  // The same single line is expected in both modes: this wait delivers the held callback, and adds
  // nothing where the worker has already done so.
  EXPECT_EQ(recorder.lines(), Lines{"interstitialLoaded(u)"});
  EXPECT_EQ(sdk->PendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, DesktopAdSdkDeliveryTest,
                         ::testing::Values(DeliveryCase{"ByTheWorker", false, true},
                                           DeliveryCase{"AtTheWait", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopAdSdkTest, AHeldCallbackScheduledDuringAFrameComesAtTheNextWaitInOrder) {
  DesktopAdSdk::Options options;
  DesktopAdSettings settings = Instant();
  // Equal bounds leave nothing to draw, so this load is due at exactly 101 on a clock that starts
  // at 100.
  settings.interstitial.minLatency = settings.interstitial.maxLatency = 1.0;
  options.settings = settings;
  options.clock = [this]() { return now.load(); };
  options.deliverWhenWaited = true;
  sdk = std::make_unique<DesktopAdSdk>(std::move(options));
  sdk->SetCallbacks(recorder.Callbacks());

  sdk->RequestInterstitial("late", "", "");
  sdk->RequestRewarded("now", {});
  sdk->WaitForDue();
  // The interstitial was asked for first but is due a second later, so the rewarded load comes
  // alone.
  EXPECT_EQ(recorder.lines(), Lines{"rewardedLoaded(now)"});
  // The clock passes the later load's due between two waits: it still comes
  // only at the wait.
  now = now.load() + 1.0;
  // Some ten polls of the worker at 2 ms each, time enough for a callback that is not held to slip
  // out.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(recorder.lines(), Lines{"rewardedLoaded(now)"});
  sdk->WaitForDue();
  EXPECT_EQ(recorder.lines(), (Lines{"rewardedLoaded(now)", "interstitialLoaded(late)"}));
}

// Which loads fill, for 40 requests at half the fill rate, on a seed.
std::string FillPattern(std::optional<std::uint64_t> settingsSeed, std::optional<std::uint64_t> fallback) {
  // A new SDK is made on each call, so its draws start from the seed again. Each unit is requested
  // once, and its place in the text is '1' if it filled and '0' if not.
  DesktopAdSettings settings = Instant();
  // Passing nullopt also clears the seed that Instant() set; otherwise the fallback would never be
  // used.
  settings.seed = settingsSeed;
  settings.interstitial.fillRate = 0.5;
  DesktopAdSdk::Options options;
  options.settings = settings;
  options.seed = fallback;
  DesktopAdSdk sdk(std::move(options));
  std::string pattern;
  for (int i = 0; i < 40; ++i) {
    std::string unit = "u";
    unit += std::to_string(i);
    sdk.RequestInterstitial(unit, "", "");
    sdk.WaitForDue();
    pattern += sdk.IsInterstitialReady(unit) ? '1' : '0';
  }
  return pattern;
}

TEST_F(DesktopAdSdkTest, TheLoadsFollowTheSettingsSeedElseTheGivenOne) {
  EXPECT_EQ(FillPattern(std::nullopt, 5), FillPattern(std::nullopt, 5));
  // With 40 even draws, two unrelated patterns agree by chance about once in 2^40, so equal texts
  // mean equal seeds.
  EXPECT_NE(FillPattern(std::nullopt, 5), FillPattern(std::nullopt, 6));
  // A seed in the settings wins over the one given.
  EXPECT_EQ(FillPattern(9, 5), FillPattern(9, 6));
  // Shows that the settings seed really steers the draws: the check before it would also pass if
  // both seeds were ignored.
  EXPECT_NE(FillPattern(9, 5), FillPattern(std::nullopt, 5));
}

TEST_F(DesktopAdSdkTest, FillRateBetweenSharesOutLoadsAndFailures) {
  DesktopAdSettings settings = Instant();
  settings.interstitial.fillRate = 0.5;
  Make(settings);
  int loaded = 0;
  for (int i = 0; i < 200; ++i) {
    // A char plus a string gives a string, so the units are "u0", "u1" and so on, each a load of
    // its own.
    sdk->RequestInterstitial('u' + std::to_string(i), "", "");
    sdk->WaitForDue();
    loaded += sdk->IsInterstitialReady('u' + std::to_string(i)) ? 1 : 0;
  }
  // Of 200 even draws about 100 fill, with a standard deviation of about 7, so these limits lie
  // more than five deviations away on either side.
  EXPECT_GT(loaded, 60);
  EXPECT_LT(loaded, 140);
}

TEST_F(DesktopAdSdkTest, LoadCompletesAfterItsLatencyFromAWorkerThread) {
  DesktopAdSettings settings = Instant();
  settings.rewarded.minLatency = settings.rewarded.maxLatency = 2.0;
  Make(settings);
  sdk->RequestRewarded("r", {});
  sdk->RequestRewarded("r", {});  // already loading: one load only
  Advance(1.9);
  EXPECT_TRUE(recorder.lines().empty());
  EXPECT_FALSE(sdk->HasRewarded("r"));
  Advance(0.1);
  EXPECT_EQ(recorder.lines(), (Lines{"rewardedLoaded(r)"}));
  EXPECT_TRUE(sdk->HasRewarded("r"));
  ASSERT_EQ(recorder.threads().size(), 1u);
  // WaitForDue was called on the test's thread, yet the callback arrived on another: the wait lets
  // the worker deliver and does not run the callback itself.
  EXPECT_NE(recorder.threads()[0], std::this_thread::get_id());
}

TEST_F(DesktopAdSdkTest, LatencyIsDrawnBetweenItsBounds) {
  DesktopAdSettings settings = Instant();
  settings.interstitial.minLatency = 1.0;
  settings.interstitial.maxLatency = 3.0;
  Make(settings);
  for (int i = 0; i < 20; ++i) sdk->RequestInterstitial('u' + std::to_string(i), "", "");
  // Just short of the lower bound, so not one of the 20 loads may have come yet.
  Advance(0.999);
  EXPECT_TRUE(recorder.lines().empty());
  Advance(2.0);
  EXPECT_EQ(recorder.lines().size(), 20u);
}

TEST_F(DesktopAdSdkTest, RewardedCountdownRunsOnUnscaledTimeAndRewardsOnlyTheWholeVideo) {
  Make(Instant());
  // At scale 0 scaled time stands still, so the countdown below can only move on unscaled time.
  engine::Time::SetTimeScale(0);
  LoadRewarded();
  recorder.Clear();
  sdk->ShowRewarded("r", "");
  Frame();
  DesktopAdOverlay* overlay = sdk->Overlay();
  ASSERT_TRUE(overlay->IsRewardedOpen());
  EXPECT_TRUE(overlay->IsCloseButtonShown()) << "a rewarded video can always be closed";
  EXPECT_EQ(recorder.lines(), (Lines{"rewardedShown(r)", "impressionTracked(r)"}));
  for (int i = 0; i < 9; ++i) Frame(0.5);
  // Nine frames of half a second take off 4.5 and leave 0.5, so 5 seconds were left after the
  // frame that opened the video.
  EXPECT_DOUBLE_EQ(overlay->RemainingSeconds(), 0.5);
  Frame(0.5);
  EXPECT_DOUBLE_EQ(overlay->RemainingSeconds(), 0.0);
  overlay->PressClose();
  sdk->WaitForDue();
  EXPECT_FALSE(overlay->IsFullScreenOpen());
  // The order matters to the game: the reward is reported before the video is reported closed.
  EXPECT_EQ(recorder.lines(), (Lines{"rewardedShown(r)", "impressionTracked(r)", "rewardReceived(r, coins, 1)",
                                     "rewardedClosed(r)"}));
  EXPECT_FALSE(sdk->HasRewarded("r")) << "a shown video is used up";
}

TEST_F(DesktopAdSdkTest, RewardedClosedEarlyGivesNoReward) {
  Make(Instant());
  LoadRewarded();
  recorder.Clear();
  sdk->ShowRewarded("r", "");
  Frame();
  // Eight frames make 4 of the 5 seconds, so the video is closed about a second early.
  for (int i = 0; i < 8; ++i) Frame(0.5);
  Click(sdk->Overlay()->CloseButton());
  EXPECT_EQ(recorder.lines(), (Lines{"rewardedShown(r)", "impressionTracked(r)", "rewardedClosed(r)"}));
}

TEST_F(DesktopAdSdkTest, RewardedThatIsNotLoadedFailsToPlay) {
  Make(Instant());
  // Nothing was requested, so the failure comes without a frame being stepped; the overlay has no
  // part in it.
  sdk->ShowRewarded("r", "");
  sdk->WaitForDue();
  EXPECT_EQ(recorder.lines(), (Lines{"rewardedFailedToPlay(r, NO_AD_READY)"}));
}

TEST_F(DesktopAdSdkTest, InterstitialCloseButtonAppearsOnlyAfterItsCountdown) {
  DesktopAdSettings settings = Instant();
  settings.interstitialCountdown = 3.0;
  Make(settings);
  sdk->RequestInterstitial("i", "", "");
  sdk->WaitForDue();
  recorder.Clear();
  sdk->ShowInterstitial("i");
  Frame();
  DesktopAdOverlay* overlay = sdk->Overlay();
  ASSERT_TRUE(overlay->IsFullScreenOpen());
  // Five frames make 2.5 of the 3 seconds. The half second stepped further down completes them and
  // brings the button out.
  for (int i = 0; i < 5; ++i) Frame(0.5);
  EXPECT_FALSE(overlay->IsCloseButtonShown());
  // Called directly, because a click could not find a button that is hidden.
  overlay->PressClose();
  EXPECT_TRUE(overlay->IsFullScreenOpen()) << "a hidden close button does nothing";
  Frame(0.5);
  EXPECT_TRUE(overlay->IsCloseButtonShown());
  Click(overlay->CloseButton());
  EXPECT_FALSE(overlay->IsFullScreenOpen());
  // One dismissal only: the press on the hidden button left no line.
  EXPECT_EQ(recorder.lines(), (Lines{"interstitialShown(i)", "impressionTracked(i)", "interstitialDismissed(i)"}));
  EXPECT_FALSE(sdk->IsInterstitialReady("i"));
}

TEST_F(DesktopAdSdkTest, ImpressionCarriesTheFieldsOfAnImpressionRecord) {
  Make(Instant());
  LoadRewarded();
  sdk->ShowRewarded("r", "");
  Frame();
  // An ASSERT, because the next line reads the first element.
  ASSERT_EQ(recorder.impressions().size(), 1u);
  const std::string json = recorder.impressions()[0];
  // Only the ad unit is checked with its value; for the other fields it is enough that the key is
  // there.
  for (const char* field : {"\"adunit\":\"r\"", "\"adunit_format\"", "\"publisher_revenue\"", "\"network_name\"",
                            "\"precision\""})
    EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
}

// A full-screen button of the game under the overlay.
class GameButton final : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  // The counter belongs to the test, which must keep it alive for as long as clicks can reach the
  // button.
  explicit GameButton(int* clicks) : clicks_(clicks) {}
  void OnPointerClick(const engine::PointerEventData&) override { ++*clicks_; }

 private:
  int* clicks_;
};

TEST_F(DesktopAdSdkTest, FullScreenAdTakesTheClicksMeantForTheGame) {
  Make(Instant());
  int gameClicks = 0;
  engine::GameObject* button = nullptr;
  {
    engine::BuildScope scope;
    auto* root = engine::GameObject::CreateWith<engine::RectTransform>("GameCanvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::EventSystem>();
    button = engine::GameObject::CreateWith<engine::RectTransform>("Button", root->transform());
    auto* rect = static_cast<engine::RectTransform*>(button->transform());
    // Anchors in opposite corners with zero offsets stretch the button over the whole canvas, so a
    // click that gets past the overlay is sure to be counted.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    button->AddComponent<engine::Image>();
    button->AddComponent<GameButton>(&gameClicks);
  }
  Frame();
  Click(button);
  // Without this the later check would prove nothing, since a button that never worked would not
  // count clicks either.
  ASSERT_EQ(gameClicks, 1) << "the game's button works while no ad shows";

  LoadRewarded();
  sdk->ShowRewarded("r", "");
  Frame();
  recorder.Clear();
  Click(sdk->Overlay()->AdBody());
  ClickAt({10, 10});  // the shade beside the ad
  ClickAt({530, 500});
  EXPECT_EQ(gameClicks, 1);
  // Three clicks give one line: the shade keeps clicks from the game but does not report them as
  // clicks on the ad.
  EXPECT_EQ(recorder.lines(), (Lines{"rewardedClicked(r)"}));
}

// The anchor is a fraction of the canvas, from (0, 0) at the bottom left to (1, 1) at the top
// right.
struct BannerCase {
  AdBannerPosition position;
  engine::Vector2 anchor;
};

class DesktopAdSdkBannerTest : public DesktopAdSdkTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(DesktopAdSdkBannerTest, BannerSitsAtItsPositionScaledToTheCanvas) {
  Make(Instant());
  sdk->CreateBanner("b", GetParam().position, AdSize{320, 50});
  sdk->WaitForDue();
  // The callback reports the height in points as requested, not in canvas units.
  EXPECT_EQ(recorder.lines(), (Lines{"bannerLoaded(b, 50)"}));
  Frame();
  engine::GameObject* banner = sdk->Overlay()->BannerObject("b");
  ASSERT_NE(banner, nullptr);
  auto* rect = static_cast<engine::RectTransform*>(banner->transform());
  EXPECT_EQ(rect->anchorMin(), GetParam().anchor);
  EXPECT_EQ(rect->anchorMax(), GetParam().anchor);
  // The canvas is 1080 units wide, a phone screen 360 points.
  EXPECT_FLOAT_EQ(rect->rect().width(), 960.0f);
  // 1080 units over 360 points is 3 units a point, so 50 points make 150 units and 320 make 960.
  EXPECT_FLOAT_EQ(rect->rect().height(), 150.0f);
  EXPECT_TRUE(banner->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Positions, DesktopAdSdkBannerTest,
                         ::testing::Values(BannerCase{AdBannerPosition::TopLeft, {0, 1}},
                                           BannerCase{AdBannerPosition::TopCenter, {0.5f, 1}},
                                           BannerCase{AdBannerPosition::TopRight, {1, 1}},
                                           BannerCase{AdBannerPosition::Centered, {0.5f, 0.5f}},
                                           BannerCase{AdBannerPosition::BottomLeft, {0, 0}},
                                           BannerCase{AdBannerPosition::BottomCenter, {0.5f, 0}},
                                           BannerCase{AdBannerPosition::BottomRight, {1, 0}}));

TEST_F(DesktopAdSdkTest, BannerHiddenBeforeItLoadsStaysHiddenAndDestroyDropsIt) {
  DesktopAdSettings settings = Instant();
  settings.banner.minLatency = settings.banner.maxLatency = 1.0;
  Make(settings);
  sdk->CreateBanner("b", AdBannerPosition::BottomCenter, AdSize{});
  // The load is still a second away, so there is no banner object yet and the SDK has to remember
  // the wish to hide it.
  sdk->ShowBanner("b", false);
  Advance(1.0);
  Frame();
  engine::GameObject* banner = sdk->Overlay()->BannerObject("b");
  // A hidden banner exists but is inactive, which is why it can be shown later without another
  // load.
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->activeSelf());
  sdk->ShowBanner("b", true);
  Frame();
  EXPECT_TRUE(banner->activeSelf());

  sdk->CreateBanner("c", AdBannerPosition::TopCenter, AdSize{});
  sdk->DestroyBanner("c");  // before its load completes
  sdk->DestroyBanner("b");
  // Reaches the moment at which c would have loaded, so that a load that survived its banner would
  // show up here.
  Advance(1.0);
  Frame();
  // Looked up again by name: the pointer taken earlier must not be used once the banner has been
  // destroyed.
  EXPECT_EQ(sdk->Overlay()->BannerObject("b"), nullptr);
  EXPECT_EQ(sdk->Overlay()->BannerObject("c"), nullptr);
  // No line for c: destroying a banner also drops its pending load. The 50 is the height of a
  // default AdSize.
  EXPECT_EQ(recorder.lines(), (Lines{"bannerLoaded(b, 50)"}));
}

TEST_F(DesktopAdSdkTest, InitialisationReportsNoConsentRulesAndKeepsTheAnswer) {
  Make(Instant());
  sdk->Initialize({"r", {}});
  sdk->WaitForDue();
  // The recorder writes "none" for a missing answer, so "false" means that the SDK did answer, and
  // said the rules do not apply.
  EXPECT_EQ(recorder.lines(), (Lines{"initialised(false)"}));
  EXPECT_TRUE(sdk->IsInitialized());
  sdk->GrantConsent();
  EXPECT_EQ(sdk->CurrentConsentStatus(), platform::AdConsentStatus::Granted);
  sdk->RevokeConsent();
  EXPECT_EQ(sdk->CurrentConsentStatus(), platform::AdConsentStatus::Denied);
}

TEST_F(DesktopAdSdkTest, DestroyedWithLoadsInFlightItDeliversNothingMore) {
  DesktopAdSettings settings = Instant();
  settings.rewarded.minLatency = settings.rewarded.maxLatency = 5.0;
  Make(settings);
  for (int i = 0; i < 10; ++i) sdk->RequestRewarded('r' + std::to_string(i), {});
  // Ten different units, since a second request for a unit that is already loading would add
  // nothing.
  EXPECT_EQ(sdk->PendingCount(), 10u);
  sdk.reset();
  // The loads were due at 105 and the clock now reads 110, but only after the SDK has gone:
  // pending loads are dropped, not delivered early by the destructor.
  now = now.load() + 10;
  EXPECT_TRUE(recorder.lines().empty());
}

// --- settings ----------------------------------------------------------------

TEST(DesktopAdSettingsTest, ReadsEveryFieldAndKeepsTheDefaultsOfAbsentOnes) {
  engine::LogCapture log;
  const DesktopAdSettings settings = DesktopAdSettings::Parse(
      R"({"seed": 9, "rewarded": {"fillRate": 0.25, "minLatency": 0.5, "maxLatency": 0.75},
          "interstitialCountdown": 4, "rewardLabel": "gems", "rewardAmount": 3})",
      "ad_sdk.json");
  DesktopAdSettings expected;
  expected.seed = 9;
  // The order is fill rate, lowest latency, highest latency. Banner and interstitial are absent
  // from the text, so they keep the defaults that expected started with.
  expected.rewarded = {0.25, 0.5, 0.75};
  expected.interstitialCountdown = 4;
  expected.rewardLabel = "gems";
  expected.rewardAmount = 3;
  EXPECT_EQ(settings, expected);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

// field is the text the error has to contain: the path of the bad field, or a phrase where the
// text is not JSON at all.
struct MalformedCase {
  const char* name;
  const char* text;
  const char* field;
};

class DesktopAdSettingsMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(DesktopAdSettingsMalformedTest, LogsOneErrorNamingFileAndFieldAndKeepsTheDefaults) {
  engine::LogCapture log;
  // The path serves only the error message, as the text to parse is passed in beside it.
  const DesktopAdSettings settings = DesktopAdSettings::Parse(GetParam().text, "/data/ad_sdk.json");
  EXPECT_EQ(settings, DesktopAdSettings{});
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/data/ad_sdk.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().field), std::string::npos) << errors[0];
}

// Bounds that cross are refused in both forms. With 4 and 2 both given, the error names
// maxLatency; with only a minimum of 4, which is above the default maximum, it names minLatency,
// the one field the file holds.
INSTANTIATE_TEST_SUITE_P(
    Files, DesktopAdSettingsMalformedTest,
    ::testing::Values(MalformedCase{"NotJson", R"({"banner": )", "not valid JSON"},
                      MalformedCase{"WrongType", R"({"banner": {"fillRate": "high"}})", "banner.fillRate"},
                      MalformedCase{"FillAboveOne", R"({"rewarded": {"fillRate": 1.5}})", "rewarded.fillRate"},
                      MalformedCase{"NegativeLatency", R"({"interstitial": {"minLatency": -1}})",
                                    "interstitial.minLatency"},
                      MalformedCase{"MinAboveMax", R"({"banner": {"minLatency": 4, "maxLatency": 2}})",
                                    "banner.maxLatency"},
                      MalformedCase{"MinAboveDefaultMax", R"({"banner": {"minLatency": 4}})", "banner.minLatency"},
                      MalformedCase{"KindNotObject", R"({"rewarded": 3})", "rewarded"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopAdSdkTest, SettingsComeFromTheDataFolder) {
  testsupport::TempFolder data;
  data.Write("ad_sdk.json", R"({"banner": {"fillRate": 0}})");
  // Must be set before the SDK is made, because a default-constructed one reads its settings from
  // this folder.
  engine().application().persistentDataPath = data.path();
  DesktopAdSdk standIn;
  EXPECT_EQ(standIn.settings().banner.fillRate, 0.0);
  // Only the banner's fill rate is in the file, so rewarded ads keep their default of 1.
  EXPECT_EQ(standIn.settings().rewarded.fillRate, 1.0);
  testsupport::TempFolder empty;
  EXPECT_EQ(DesktopAdSettings::LoadFrom(empty.path()), DesktopAdSettings{}) << "a missing file is the defaults";
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
