// The ad debug popup in the built game scene: the game info popup's button
// opens it over the paused info popup, its rows show LOAD, a loading note or
// SHOW as the back-end's state goes, a failed load shows its error, and its
// buttons reach the back-end.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/Text.h"
#include "game/popups/GameInfoPopup.h"
#include "services/ads/MediationPopup.h"
#include "tests/game/scenes/BuiltGameFixture.h"

namespace gametest {
namespace {

// The tests work on the whole built scene rather than on a bare popup, so the paths they tap and
// read must exist in the real templates.
class MediationPopupTemplateTest : public BuiltGameTest {
 protected:
  void SetUp() override { Build(); }

  // Takes the player's way in, through the info popup's button, and lets 30 frames pass for the
  // opening. The result is null if the info popup did not open or if something else ended up on
  // top, so callers assert it before use.
  MediationPopup* OpenFromInfo() {
    info = Open<GameInfoPopup>();
    if (!info) return nullptr;
    Tap(Find(info, "Panel/AdsDebug"));
    Run(30);
    return dynamic_cast<MediationPopup*>(Top());
  }

  // A missing object, or one without a Text, gives a marker instead of an empty string. The checks
  // that the error line is "" would otherwise pass on a wrong path.
  static std::string TextOf(engine::GameObject* object) {
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text>";
  }

  // Set by OpenFromInfo and null until then; the fixture does not own it.
  GameInfoPopup* info = nullptr;
};

TEST_F(MediationPopupTemplateTest, TheInfoPopupsButtonOpensItOverThePausedInfoPopup) {
  MediationPopup* debug = OpenFromInfo();
  ASSERT_NE(debug, nullptr);
  EXPECT_TRUE(debug->gameObject()->activeInHierarchy());
  EXPECT_EQ(debug->state(), Vantle::Popup::State::Shown);
  // Paused and not closed: that is why it can come back on top once Ok dismisses the debug popup.
  EXPECT_EQ(info->state(), Vantle::Popup::State::Paused);
  EXPECT_EQ(TextOf(Find(debug, "Panel/Network/Value")), adstest::FakeMediation::FullTypeName);
  EXPECT_EQ(TextOf(Find(debug, "Panel/Error")), "");

  Tap(Find(debug, "Panel/Ok"));
  Run(30);
  EXPECT_EQ(Top(), info) << "the info popup comes back";
  EXPECT_FALSE(debug->gameObject()->activeSelf());
}

// What differs between the two full-screen formats. The row serves both as the path segment below
// Panel and as the test's name; load and show are the call names the scripted back-end counts.
struct FormatCase {
  const char* row;
  const char* load;
  const char* show;
  // A pointer to member lets the one test body raise interstitialReady or rewardedReady without a
  // branch.
  bool adstest::FakeMediation::*ready;
  std::function<void(adstest::FakeMediation&)> loaded;
  std::function<void(adstest::FakeMediation&)> failed;
  const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase. A failing case is then printed by its row name.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.row; }

class MediationPopupFormatRows : public MediationPopupTemplateTest,
                                 public ::testing::WithParamInterface<FormatCase> {
 protected:
  // Which of the row's three faces are on: "load", "loading", "show", joined.
  std::string Faces(MediationPopup* debug) const {
    const std::string slot = std::string("Panel/") + GetParam().row + "/State/";
    std::string on;
    for (const char* face : {"Load", "Loading", "Show"}) {
      engine::GameObject* go = Find(debug, slot + face);
      // A missing face is named in the result, so a renamed object fails the comparison instead of
      // counting as switched off.
      if (!go) return std::string("<no ") + face + ">";
      if (!go->activeSelf()) continue;
      // Two faces on at once give for example "Load+Loading", which equals none of the expected
      // single names, so each comparison also proves that the other faces are off.
      if (!on.empty()) on += '+';
      on += face;
    }
    return on;
  }
};

// One pass through the row's states: Load, Loading, back to Load with an error, Loading again,
// then Show. The failure comes first so that the later success can prove that the error text is
// cleared.
TEST_P(MediationPopupFormatRows, LoadThenLoadingThenShowAndAFailureShowsItsError) {
  const FormatCase& c = GetParam();
  MediationPopup* debug = OpenFromInfo();
  ASSERT_NE(debug, nullptr);
  const std::string slot = std::string("Panel/") + c.row + "/State/";
  EXPECT_EQ(Faces(debug), "Load");

  Tap(Find(debug, slot + "Load"));
  EXPECT_EQ(backend->CountOf(c.load), 1);
  EXPECT_EQ(Faces(debug), "Loading");

  c.failed(*backend);
  // The event is fired from outside a frame; this step gives the popup a frame to take it before
  // the faces are read.
  Step();
  EXPECT_EQ(Faces(debug), "Load") << "a failed load may be tried again";
  EXPECT_EQ(TextOf(Find(debug, "Panel/Error")), c.error);

  Tap(Find(debug, slot + "Load"));
  // The flag goes up before the event, so whoever asks the back-end in answer to the event already
  // finds an ad ready.
  backend->*c.ready = true;
  c.loaded(*backend);
  Step();
  EXPECT_EQ(Faces(debug), "Show");
  EXPECT_EQ(TextOf(Find(debug, "Panel/Error")), "") << "a load clears the error";
  // Counted from the value before the tap, so only a show caused by this button satisfies the
  // check below.
  const int shown = backend->CountOf(c.show);
  Tap(Find(debug, slot + "Show"));
  EXPECT_EQ(backend->CountOf(c.show), shown + 1);
}

// The last argument names each case after its row, so a run can be filtered by "Rewarded".
// GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Formats, MediationPopupFormatRows,
    ::testing::Values(FormatCase{"Interstitial", "LoadInterstitial", "ShowInterstitial",
                                 &adstest::FakeMediation::interstitialReady,
                                 [](adstest::FakeMediation& b) { b.FireInterstitialLoaded(); },
                                 [](adstest::FakeMediation& b) { b.FireInterstitialLoadFailed(); },
                                 "Error load Interstitial NO_FILL"},
                      FormatCase{"Rewarded", "LoadRewarded", "ShowRewarded", &adstest::FakeMediation::rewardedReady,
                                 [](adstest::FakeMediation& b) { b.FireRewardedLoaded(); },
                                 [](adstest::FakeMediation& b) { b.FireRewardedLoadFailed(); },
                                 "Error load Rewarded NO_FILL"}),
    [](const ::testing::TestParamInfo<FormatCase>& param) { return std::string(param.param.row); });

// Show leads to two back-end calls, a load and a show, while Hide destroys the banner rather than
// merely hiding it.
TEST_F(MediationPopupTemplateTest, TheBannerButtonsReachTheBackEnd) {
  MediationPopup* debug = OpenFromInfo();
  ASSERT_NE(debug, nullptr);
  Tap(Find(debug, "Panel/Banner/Show"));
  EXPECT_EQ(backend->CountOf("LoadBanner"), 1);
  EXPECT_EQ(backend->CountOf("ShowBanner"), 1);
  Tap(Find(debug, "Panel/Banner/Hide"));
  EXPECT_EQ(backend->CountOf("DestroyBanner"), 1);
}

}  // namespace
}  // namespace gametest
