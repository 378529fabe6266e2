/*
 * Presses the answers of the consent screen and follows each one to the places it must reach: the
 * stored preference, the ad back-end, the analytics client and the screen's end callback. The
 * fixture builds the screen under the test canvas after the services have started, and the
 * recorders count what arrives. A last test feeds stored answers back through ApplyStoredConsent,
 * without any screen being shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/uikit/RippleBase.h"
#include "services/consent/GDPRScreen.h"
#include "services/consent/GDPRScreenTemplate.h"
#include "tests/services/consent/ConsentFixture.h"
#include "workpiece/GamePrefs.h"

namespace {

using Status = GamePrefs::GDPRStatuses;

class GDPRScreenTest : public consenttest::ConsentTest {
 protected:
  GDPRScreenTest() {
    // The current screen is static state, so it is cleared before a new one is built and again in
    // the destructor.
    GDPRScreen::ResetForTests();
    InitializeReady();
    parts = BuildGDPRScreen(canvas->transform());
  }
  ~GDPRScreenTest() override { GDPRScreen::ResetForTests(); }

  engine::GameObject* Page() const { return parts.screen->screenRoot.get(); }

  GDPRScreenParts parts;
};

struct AnswerCase {
  const char* name;
  // Takes the screen as an argument, because the cases are created before any fixture, and so any
  // screen, exists.
  std::function<void(GDPRScreen&)> press;
  int stored;
  const char* backendCall;
  int grants;
  int revokes;
};

class GDPRScreenAnswer : public GDPRScreenTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(GDPRScreenAnswer, StoresPassesOnRunsTheCallbackOnceAndHides) {
  const AnswerCase& c = GetParam();
  GDPRScreen* screen = GDPRScreen::Current();
  ASSERT_EQ(screen, parts.screen);
  EXPECT_FALSE(Page()->activeSelf()) << "hidden until the launcher shows it";
  int callbacks = 0;
  screen->SetCallback([&] { ++callbacks; });
  screen->Show(true);
  ASSERT_TRUE(Page()->activeInHierarchy());

  c.press(*screen);

  // Reads the raw number rather than the enum, so a change in how answers are stored shows up
  // here: 2 for accepted, 1 for denied.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GDPR_STATUS", -1), c.stored);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(Page()->activeSelf());
  EXPECT_EQ(backend->CountOf(c.backendCall), 1);
  // The named call was made once, and a sum of 1 shows that the opposite one was not made.
  EXPECT_EQ(backend->CountOf("GrantGdpr") + backend->CountOf("RevokeGdpr"), 1);
  EXPECT_EQ(analytics->grants, c.grants);
  EXPECT_EQ(analytics->revokes, c.revokes);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GDPRScreenAnswer,
    ::testing::Values(AnswerCase{"Accept", [](GDPRScreen& s) { s.OnAcceptPressed(); }, 2, "GrantGdpr", 1, 0},
                      AnswerCase{"Deny", [](GDPRScreen& s) { s.OnDenyPressed(); }, 1, "RevokeGdpr", 0, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GDPRScreenTest, WithoutACallbackTheAnswerIsStillStoredAndPassedOn) {
  parts.screen->Show(true);
  parts.screen->OnAcceptPressed();
  EXPECT_EQ(GamePrefs::GDPRStatus(), Status::Accepted);
  EXPECT_EQ(backend->CountOf("GrantGdpr"), 1);
  EXPECT_EQ(analytics->grants, 1);
  EXPECT_FALSE(Page()->activeSelf());
}

TEST_F(GDPRScreenTest, ButtonsOfTheScreenAnswer) {
  struct Case {
    RippleButton* button;
    Status stored;
  };
  // Both answers are given on one screen, so the second press also shows that the screen can be
  // shown again and that a stored answer is replaced.
  for (const Case& c : {Case{parts.deny, Status::Denied}, Case{parts.accept, Status::Accepted}}) {
    int callbacks = 0;
    // Set anew in each pass, because it refers to that pass's own counter.
    parts.screen->endCallback = [&] { ++callbacks; };
    parts.screen->Show(true);
    Step();
    Tap(c.button->gameObject());
    EXPECT_EQ(GamePrefs::GDPRStatus(), c.stored);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(Page()->activeSelf());
  }
}

TEST_F(GDPRScreenTest, ACallbackThatReplacesItselfRunsOncePerPress) {
  std::vector<std::string> ran;
  // The callback swaps itself out while it is running. The new one must neither run during the
  // same press nor be cleared when that press ends: the denial runs "first" and the acceptance
  // "second".
  parts.screen->SetCallback([&] {
    ran.emplace_back("first");
    parts.screen->SetCallback([&] { ran.emplace_back("second"); });
  });
  parts.screen->OnDenyPressed();
  parts.screen->OnAcceptPressed();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(GDPRScreenTest, StoredAnswerIsAppliedAgainAtStart) {
  struct Case {
    Status stored;
    int grants;
    int revokes;
  };
  for (const Case& c : {Case{Status::Unknown, 0, 0}, Case{Status::Accepted, 1, 0}, Case{Status::Denied, 0, 1}}) {
    // The back-end recorder is shared by all passes, so earlier calls are removed before counting.
    backend->calls.clear();
    GamePrefs::SetGDPRStatus(c.stored);
    GDPRScreen::ApplyStoredConsent();
    EXPECT_EQ(backend->CountOf("GrantGdpr"), c.grants) << static_cast<int>(c.stored);
    EXPECT_EQ(backend->CountOf("RevokeGdpr"), c.revokes) << static_cast<int>(c.stored);
  }
}

}  // namespace
