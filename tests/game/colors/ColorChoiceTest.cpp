// Choosing a colour in a level: the selector of the game screen over the
// shipped catalogue, swatches tapped with a finger as a player taps them.
// Only a level in stage Paint takes the colour; then the mark moves, the
// choice is stored with its set and the next level starts with it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilders.h"
#include "game/colors/ColorResources.h"
#include "game/colors/ColorSelectorView.h"
#include "game/scenes/screens/ColorSelectorTemplate.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using Stage = LevelRoot::Stage;

class ColorChoiceTest : public gametest::GameSceneTest {
 protected:
  // The game scene with the shipped selector in its place in stage3.
  void BuildWithSelector() {
    BuildGame();
    engine::BuildScope scope;
    gameUI->selectorColor = ColorSelectorTemplate::Build(
        engine::MakeRect("Color Selector", gameUI->stage3->transform(), {0, 0}, {1, 0}, {0, 390}, {-80, 220}));
    colors = &ColorResources::Instance();
  }

  // Play started, through the debug path to stage Paint with its tool in.
  void ToPaint() {
    if (!root()->playing()) {
      ASSERT_TRUE(StartLevel());
    }
    game->DebugNext();
    ASSERT_TRUE(WaitForTool());
    game->DebugNext();
    ASSERT_EQ(root()->stage(), Stage::Paint);
    ASSERT_TRUE(WaitForTool());
  }

  ColorSelectorView* selector() const { return gameUI->ColorSelector(); }
  ColorView* Swatch(std::size_t row, std::size_t index) const {
    return selector()->setViews().at(row)->colorViews().at(index).get();
  }
  void TapSwatch(std::size_t row, std::size_t index) {
    engine::Canvas::ForceUpdateCanvases();
    Tap(Swatch(row, index)->gameObject());
  }
  int CurrentCount() const {
    int count = 0;
    for (const auto& row : selector()->setViews())
      for (const auto& view : row->colorViews()) count += view->IsCurrent() ? 1 : 0;
    return count;
  }
  static std::string StoredSet() { return PlayerPrefs::GetString(ColorResources::KeyCurrentSet, "<none>"); }
  static int StoredIndex() { return PlayerPrefs::GetInt(ColorResources::KeyCurrentIndex, -99); }

  ColorResources* colors = nullptr;
};

TEST_F(ColorChoiceTest, AFreshInstallShowsTheDefaultSetAloneWhenPaintingStarts) {
  BuildWithSelector();
  EXPECT_FALSE(selector()->rowsBuilt()) << "the selector ran before stage Paint";
  ToPaint();
  ASSERT_EQ(selector()->setViews().size(), 1u);
  EXPECT_TRUE(selector()->separators().empty());
  const ColorSet& first = colors->colorSets.front();
  EXPECT_EQ(selector()->setViews()[0]->colorSet(), &first);
  EXPECT_EQ(PlayerPrefs::GetString("ColorSet_" + first.id), "1");
  EXPECT_EQ(selector()->setViews()[0]->colorViews().size(), first.colorDatas.size());
  // Nothing stored yet: the level paints with the default set's first colour.
  EXPECT_EQ(root()->paintColor(), first.colorDatas.front().mainColor);
}

TEST_F(ColorChoiceTest, ATapWhilePaintingPaintsMarksAndStoresTheColourForTheNextLevel) {
  BuildWithSelector();
  ToPaint();
  const ColorSet& first = colors->colorSets.front();

  TapSwatch(0, 2);
  EXPECT_EQ(root()->paintColor(), first.colorDatas[2].mainColor);
  EXPECT_TRUE(Swatch(0, 2)->IsCurrent());
  EXPECT_EQ(CurrentCount(), 1);
  EXPECT_EQ(StoredSet(), first.id);
  EXPECT_EQ(StoredIndex(), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ColorPackClicked(" + first.nameSet + ", 2)"));

  // The mark moves; the first colour stores 0.
  TapSwatch(0, 0);
  EXPECT_TRUE(Swatch(0, 0)->IsCurrent());
  EXPECT_EQ(CurrentCount(), 1);
  EXPECT_EQ(StoredIndex(), 0);
  TapSwatch(0, 5);
  EXPECT_EQ(root()->paintColor(), first.colorDatas[5].mainColor);

  // The next level starts with the stored colour.
  game->Replay();
  ASSERT_TRUE(RunUntil([this] { return root() != nullptr && root()->stage() == Stage::Carve; }));
  EXPECT_EQ(root()->paintColor(), first.colorDatas[5].mainColor);
}

TEST_F(ColorChoiceTest, ATapOutsidePaintingChangesNeitherTheMarkNorTheStoredChoice) {
  BuildWithSelector();
  ToPaint();
  TapSwatch(0, 1);
  ASSERT_EQ(StoredIndex(), 1);
  const engine::Color painting = root()->paintColor();

  // The next level, before and in Cut: the rows stay with the screen.
  game->Replay();
  ASSERT_TRUE(StartLevel());
  ASSERT_EQ(root()->stage(), Stage::Carve);
  for (const Stage stage : {Stage::Carve, Stage::Cut}) {
    SCOPED_TRACE(static_cast<int>(stage));
    ASSERT_EQ(root()->stage(), stage);
    log.Clear();
    Swatch(0, 3)->OnSelected();
    EXPECT_EQ(root()->paintColor(), painting);
    EXPECT_TRUE(Swatch(0, 1)->IsCurrent());
    EXPECT_FALSE(Swatch(0, 3)->IsCurrent());
    EXPECT_EQ(StoredIndex(), 1);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "ColorPackClicked("));
    game->DebugNext();
    ASSERT_TRUE(WaitForTool());
  }

  // In Paint, but on the glossy layer.
  ASSERT_EQ(root()->stage(), Stage::Paint);
  root()->SwitchToGlossyPaint();
  const engine::Color glossy = root()->paintColor();
  Swatch(0, 3)->OnSelected();
  EXPECT_EQ(root()->paintColor(), glossy);
  EXPECT_FALSE(Swatch(0, 3)->IsCurrent());
  EXPECT_EQ(StoredIndex(), 1);
}

TEST_F(ColorChoiceTest, ABoughtPackGetsARowWhoseColoursAreStoredWithThatPack) {
  BuildWithSelector();
  ToPaint();
  ASSERT_GE(colors->colorSets.size(), 2u);
  const ColorSet& pack = colors->colorSets[1];
  pack.SetHadBought(true);
  selector()->AddSetView(pack);
  ASSERT_EQ(selector()->setViews().size(), 2u);
  EXPECT_EQ(selector()->separators().size(), 1u);

  TapSwatch(0, 0);
  // The new row lies past the strip's right end: scrolled there as a player would.
  auto* strip = selector()->content->parent()->gameObject()->GetComponent<engine::ScrollRect>();
  ASSERT_NE(strip, nullptr);
  engine::Canvas::ForceUpdateCanvases();
  strip->SetHorizontalNormalizedPosition(1);
  TapSwatch(1, 3);
  EXPECT_EQ(root()->paintColor(), pack.colorDatas[3].mainColor);
  EXPECT_EQ(CurrentCount(), 1) << "the other row kept its mark";
  EXPECT_EQ(StoredSet(), pack.id);
  EXPECT_EQ(StoredIndex(), 3);
}

}  // namespace
