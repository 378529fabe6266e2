/*
 * Checks MediationPopup against the fixture's fake back-end: what its getters answer, which
 * back-end calls its bound methods make, and which events it follows between opening and
 * dismissal. The fixture class readies the facade, adds one popup and counts that popup's
 * data-changed events in a shared counter. Tests then set state on the fake or fire its events,
 * and read the result from the popup's fields, the fake's call list or the number of subscribed
 * handlers. Since the facade subscribes to the same events, handler counts are compared with a
 * baseline taken before the popup opens.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/binding/BindingRegistry.h"
#include "services/ads/MediationPopup.h"
#include "tests/services/ads/MediationFixture.h"

namespace {

class MediationPopupTest : public adstest::MediationTest {
 protected:
  MediationPopupTest() {
    InitializeReady();
    engine::BuildScope scope;
    popup = engine::GameObject::Create("Mediation popup")->AddComponent<MediationPopup>();
    // The handler compares its arguments with popup, so popup must be assigned first. Each raise
    // has to carry the popup both as provider and as data, with the low eight mask bits set.
    popup->onDataChangedEvent.Add(IDataProvider::DataChangedEvent::Handler::FromCallable(
        [this](IDataProvider* provider, std::uint32_t mask, BindingValue data) {
          EXPECT_EQ(provider, popup);
          EXPECT_EQ(mask, 255u);
          const auto* object = data.Object();
          EXPECT_TRUE(object && object->Address() == popup);
          ++raised;
        }));
  }

  // Handlers on the six events the popup follows (the facade's own included).
  std::size_t Subscriptions() const {
    return backend->OnInterstitialLoadedEvent().Count() + backend->OnInterstitialLoadFailedEvent().Count() +
           backend->OnInterstitialDismissedEvent().Count() + backend->OnRewardedAdLoadedEvent().Count() +
           backend->OnRewardedAdLoadFailedEvent().Count() + backend->OnRewardedAdDismissedEvent().Count();
  }

  MediationPopup* popup = nullptr;
  int raised = 0;
};

TEST_F(MediationPopupTest, ValuesFollowAvailabilityAndLoading) {
  struct Case {
    bool available;
    bool loading;
    bool show, load, showLoading;
  };
  // Availability wins over loading: with both true only show is expected, and the loading sign
  // needs loading without availability.
  const std::vector<Case> cases{
      {true, false, true, false, false},
      {true, true, true, false, false},
      {false, false, false, true, false},
      {false, true, false, false, true},
  };
  EXPECT_EQ(popup->Name(), "FakeMediation");
  for (const Case& c : cases) {
    backend->interstitialReady = c.available;
    backend->rewardedReady = c.available;
    // The flags are written straight to the fields, so no load request runs and each row controls
    // its inputs alone.
    popup->InterstitalLoading = c.loading;
    popup->RewardedLoading = c.loading;
    EXPECT_EQ(popup->ShoudlShowInterstitial(), c.show);
    EXPECT_EQ(popup->ShoudlLoadInterstitial(), c.load);
    EXPECT_EQ(popup->ShoudlShowInterstitialLoading(), c.showLoading);
    EXPECT_EQ(popup->ShoudlShowRewarded(), c.show);
    EXPECT_EQ(popup->ShoudlLoadRewarded(), c.load);
    EXPECT_EQ(popup->ShoudlShowRewardedLoading(), c.showLoading);
  }
}

TEST_F(MediationPopupTest, ButtonsCallTheBackEndDirectly) {
  struct Case {
    const char* member;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases{
      {"ShowBanner", {"LoadBanner", "ShowBanner"}},
      {"HideBanner", {"DestroyBanner"}},
      {"LoadInterstitial", {"LoadInterstitial"}},
      {"ShowInterstitial", {"ShowInterstitial"}},
      {"LoadRewarded", {"LoadRewarded"}},
      {"ShowRewarded", {"ShowRewarded"}},
  };
  // Through the binding table, as the layout's buttons call them.
  const BindingType& type = BindingRegistry::Of<MediationPopup>();
  for (const Case& c : cases) {
    backend->calls.clear();
    // Exactly one match is asserted because the next step indexes the result; for a method member,
    // get makes the call.
    const auto members = type.Find(c.member, MemberKind::Method);
    ASSERT_EQ(members.size(), 1u) << c.member;
    members[0]->get(popup);
    EXPECT_EQ(backend->calls, c.calls) << c.member;
  }
  EXPECT_EQ(backend->bannerPositions.back(), Mediation::BannerPosition::BottomCenter);
  EXPECT_TRUE(popup->InterstitalLoading);
  EXPECT_TRUE(popup->RewardedLoading);
  EXPECT_EQ(adEvents.size(), 0u) << "past the facade: no ad events";
  popup->ShowTestSuite();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No Test Suite"));
}

TEST_F(MediationPopupTest, FollowsTheBackEndOnlyWhileOpen) {
  // Taken before Show, since the facade's own handlers are in the sum.
  const std::size_t facadeOnly = Subscriptions();
  popup->Show(std::any{}, false);
  EXPECT_EQ(Subscriptions(), facadeOnly + 6);
  EXPECT_EQ(raised, 1);

  struct Step {
    const char* name;
    std::function<void(adstest::FakeMediation&)> fire;
    bool interstitial;      // whose loading flag it clears
    std::string error;      // Error afterwards; it was "stale" before
  };
  const std::vector<Step> steps{
      {"interstitial failed", [](adstest::FakeMediation& b) { b.FireInterstitialLoadFailed(); }, true, "Error load Interstitial NO_FILL"},
      {"interstitial loaded", [](adstest::FakeMediation& b) { b.FireInterstitialLoaded(); }, true, ""},
      {"interstitial dismissed", [](adstest::FakeMediation& b) { b.FireInterstitialDismissed(); }, true, "stale"},
      {"rewarded failed", [](adstest::FakeMediation& b) { b.FireRewardedLoadFailed(); }, false, "Error load Rewarded NO_FILL"},
      {"rewarded loaded", [](adstest::FakeMediation& b) { b.FireRewardedLoaded(); }, false, ""},
      {"rewarded dismissed", [](adstest::FakeMediation& b) { b.FireRewardedDismissed(); }, false, "stale"},
  };
  // Both loads run first so that both flags are up and the event can be seen to clear only its
  // own. The stale text is written after them because a load empties Error: a failure must replace
  // it, a load must empty it and a dismissal must leave it.
  for (const Step& s : steps) {
    popup->LoadInterstitial();
    popup->LoadRewarded();
    EXPECT_EQ(popup->Error, "") << "a load clears the error";
    popup->Error = "stale";
    const int before = raised;
    s.fire(*backend);
    EXPECT_EQ(raised, before + 1) << s.name;
    EXPECT_EQ(popup->Error, s.error) << s.name;
    EXPECT_FALSE(s.interstitial ? popup->InterstitalLoading : popup->RewardedLoading) << s.name;
    EXPECT_TRUE(s.interstitial ? popup->RewardedLoading : popup->InterstitalLoading) << s.name;
  }

  popup->Dismiss(false);
  EXPECT_EQ(Subscriptions(), facadeOnly);
  // Raised by hand: a popup still subscribed would clear it on the failure fired next.
  popup->InterstitalLoading = true;
  backend->FireInterstitialLoadFailed();
  EXPECT_TRUE(popup->InterstitalLoading) << "a closed popup hears nothing";
}

}  // namespace
