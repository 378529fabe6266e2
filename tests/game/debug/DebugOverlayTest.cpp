// The development build's debug panel; a build without the overlay compiles
// none of it, and its side is checked in DebugBuildTest.cpp.
#include "game/debug/DevelopmentBuild.h"

#if WOODPIECE_DEBUG_OVERLAY

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl_gl/WindowOverlay.h"
#include "engine/core/GameObject.h"
#include "framework/settings/Settings.h"
#include "game/debug/DebugCanvas.h"
#include "game/debug/DebugCanvasTemplate.h"
#include "game/debug/DebugUtils.h"
#include "game/debug/overlay/DebugOverlay.h"
#include "game/debug/overlay/DebugUI.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

// Tests the debug panel from the typed level number to the overlay that draws it. A table checks
// how text becomes a level index; the other tests build the whole game and then the canvas, since
// the buttons act on the running level, the products and the gold. Most buttons are pressed by
// calling their DebugUI handler, while the press test goes through DebugOverlay, which holds a
// press until a later frame. The canvas instance and the installed window pass are static and are
// reset around each test.
struct LevelCase {
  const char* typed;
  int index;
};

class DebugUILevelIndex : public ::testing::TestWithParam<LevelCase> {};

TEST_P(DebugUILevelIndex, TypedLevelNumbersCountFromOneAndAnythingElsePlaysTheFirst) {
  // The quotes make an empty or padded input readable in a failure message.
  EXPECT_EQ(DebugUI::LevelIndex(GetParam().typed), GetParam().index) << '"' << GetParam().typed << '"';
}

// A valid number gives itself minus one, so "5" gives 4, and spaces around it or a plus sign are
// accepted, so " 12 " gives 11. Zero, negatives, trailing letters and numbers too large for an int
// all give 0. The last two rows are the limits of int: subtracting one from the lowest would
// overflow, so it must be caught first, while the highest still gives 2147483646.
INSTANTIATE_TEST_SUITE_P(Table, DebugUILevelIndex,
                         ::testing::Values(LevelCase{"1", 0}, LevelCase{"0", 0}, LevelCase{"", 0}, LevelCase{"abc", 0},
                                           LevelCase{"5", 4}, LevelCase{" 12 ", 11}, LevelCase{"+3", 2},
                                           LevelCase{"-7", 0}, LevelCase{"3x", 0}, LevelCase{"99999999999", 0},
                                           LevelCase{"-2147483648", 0}, LevelCase{"2147483647", 2147483646}));

class DebugPanelTest : public gametest::GameSceneTest {
 protected:
  void SetUp() override {
    gametest::GameSceneTest::SetUp();
    DebugCanvas::ResetForTests();
    engine::WindowOverlay::ResetForTests();
    // The game comes before the canvas, and both come after the resets, so no instance or window
    // pass from an earlier test is in the way.
    BuildGame();
    canvas = DebugCanvasTemplate::Build();
    ui = canvas->GetComponentInChildren<DebugUI>(true);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use ui without
    // checking it.
    ASSERT_NE(ui, nullptr);
  }
  void TearDown() override {
    DebugCanvas::ResetForTests();
    engine::WindowOverlay::ResetForTests();
    gametest::GameSceneTest::TearDown();
  }

  // Points into the product list itself, because the tests compare it by address with the product
  // the level root holds.
  ProductScriptable* Product(int index) const { return &ProductResources::Instance()->products[index]; }

  // Borrowed, not owned: destroying the canvas object leaves both pointers dangling.
  DebugCanvas* canvas = nullptr;
  DebugUI* ui = nullptr;
};

TEST_F(DebugPanelTest, PlayTakesTheTypedLevelCountedFromOne) {
  // Level 3 is index 2, so the list must hold at least three products.
  ASSERT_GE(ProductResources::Instance()->products.size(), 3u);
  ui->playLevelInput = "3";
  ui->OnPlayPressed();
  ASSERT_NE(root(), nullptr);
  EXPECT_EQ(root()->product(), Product(2));
  // The level played just before was the third, so the first of these presses has to change the
  // product to pass.
  for (const char* first : {"1", "0", "", "abc"}) {
    ui->playLevelInput = first;
    ui->OnPlayPressed();
    EXPECT_EQ(root()->product(), Product(0)) << '"' << first << '"';
  }
}

TEST_F(DebugPanelTest, AddCashAddsFiveThousandGoldEachPress) {
  // Only the difference is checked, 2 x 5000, so the gold a new game starts with does not matter.
  const double before = Vantle::Settings::Gold().Value();
  ui->OnAddCashPressed();
  ui->OnAddCashPressed();
  EXPECT_DOUBLE_EQ(Vantle::Settings::Gold().Value(), before + 10000);
}

// A call with a value sets the panel's state and a call without one flips it. The steps cover
// setting it on twice, flipping it both ways and setting it off when it is off already.
TEST_F(DebugPanelTest, ThePanelStartsHiddenAndCloseHidesItUntilItIsShownAgain) {
  engine::GameObject* panel = ui->gameObject();
  EXPECT_FALSE(panel->activeSelf()) << "nothing shows the panel when it is made";
  TarsinExtra::DebugUtils::ToggleDebugUI(true);
  EXPECT_TRUE(panel->activeSelf()) << "found while switched off";
  TarsinExtra::DebugUtils::ToggleDebugUI(true);
  EXPECT_TRUE(panel->activeSelf()) << "a value sets, it does not toggle";
  ui->OnClosePressed();
  EXPECT_FALSE(panel->activeSelf());
  // A few frames pass so that anything showing the panel again from an update would be noticed.
  Run(3);
  EXPECT_FALSE(panel->activeSelf()) << "closed stays closed";
  TarsinExtra::DebugUtils::ToggleDebugUI();
  EXPECT_TRUE(panel->activeSelf());
  TarsinExtra::DebugUtils::ToggleDebugUI();
  EXPECT_FALSE(panel->activeSelf());
  TarsinExtra::DebugUtils::ToggleDebugUI(false);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DebugPanelTest, APressRunsItsHandlerInTheNextFrameAndTheWindowPassFollowsThePanel) {
  auto* overlay = ui->GetComponent<DebugOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(engine::WindowOverlay::Installed(), nullptr) << "a hidden panel draws nothing";
  TarsinExtra::DebugUtils::ToggleDebugUI(true);
  // The pass is installed as soon as the panel is switched on, without waiting for a frame.
  EXPECT_EQ(engine::WindowOverlay::Installed(), overlay);

  const double before = Vantle::Settings::Gold().Value();
  // Passes a pointer to the handler, which is kept and run by the next Step rather than inside the
  // call.
  overlay->Press(&DebugUI::OnAddCashPressed);
  EXPECT_DOUBLE_EQ(Vantle::Settings::Gold().Value(), before) << "not while the window draws";
  Step();
  EXPECT_DOUBLE_EQ(Vantle::Settings::Gold().Value(), before + DebugUI::CashStep);
  Step();
  EXPECT_DOUBLE_EQ(Vantle::Settings::Gold().Value(), before + DebugUI::CashStep) << "once per press";

  overlay->Press(&DebugUI::OnClosePressed);
  Step();
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  EXPECT_EQ(engine::WindowOverlay::Installed(), nullptr);

  TarsinExtra::DebugUtils::ToggleDebugUI(true);
  // Hiding the panel before the frame arrives must forget the press. If it survived, the step
  // after showing the panel again would add a second CashStep.
  overlay->Press(&DebugUI::OnAddCashPressed);
  TarsinExtra::DebugUtils::ToggleDebugUI(false);
  TarsinExtra::DebugUtils::ToggleDebugUI(true);
  Step();
  EXPECT_DOUBLE_EQ(Vantle::Settings::Gold().Value(), before + DebugUI::CashStep) << "hiding drops a press";

  // Destroys the panel while it is shown, so the overlay has to withdraw its own pass. TearDown
  // uses only static resets, not the dangling canvas and ui.
  engine::DestroyImmediate(canvas->gameObject());
  EXPECT_EQ(engine::WindowOverlay::Installed(), nullptr) << "no pass left pointing at a destroyed panel";
}

TEST_F(DebugPanelTest, WinAndNextStepTheRunningLevelThroughTheController) {
  ASSERT_TRUE(StartLevel());
  // Taken before the press, as the check only asks that the stage moved on, not which one follows.
  const auto stage = root()->stage();
  ui->OnNextPressed();
  EXPECT_NE(root()->stage(), stage);
  ui->OnWinPressed();
  // The win may need several frames to complete the level, whereas the stage change above is
  // visible as soon as the handler returns.
  EXPECT_TRUE(RunUntil([&] { return root()->completed(); }));
}

}  // namespace

#endif
