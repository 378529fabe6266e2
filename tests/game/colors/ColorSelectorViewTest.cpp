// The colour selector as its template builds it, over a small catalogue:
// which sets get rows and in what order, the separators between them, a
// purchase adding its row (once, whenever it comes), the current mark and
// the shop button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Fingers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Application.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "game/colors/ColorResources.h"
#include "game/colors/ColorSelectorView.h"
#include "game/scenes/screens/ColorSelectorTemplate.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;

// Puts one selector, built by its template over a three-set catalogue, through opening, purchases,
// marking and a shop tap. The fixture leaves it switched off, so a test can record a purchase
// either before or after Open() lets it run its first frame. Strip() then turns the visible
// children into text that is compared as a whole, order and separators included. Both sides share
// the catalogue through the ColorResources instance pointer. MakeSet varies the colours by index,
// so a swatch bound to the wrong entry shows: the red of main colours 0, 1 and 2 is 0.2, 0.3 and
// 0.4.
ColorSet MakeSet(const std::string& id, int colours) {
  ColorSet set;
  set.id = id;
  set.nameSet = "Set " + id;
  set.cost = 100;
  for (int i = 0; i < colours; ++i) {
    ColorData colour;
    colour.mainColor = {0.2f + 0.1f * static_cast<float>(i), 0.4f, 0.6f, 1.0f};
    colour.outlineColor = {0.1f, 0.05f * static_cast<float>(i), 0.3f, 1.0f};
    set.colorDatas.push_back(colour);
  }
  return set;
}

// Sets a (default, 3 colours), b (2) and c (4); the selector is built
// switched off, as the game screen holds it until stage Paint.
class ColorSelectorViewTest : public testsupport::EngineTest {
 protected:
  ColorSelectorViewTest() {
    engine::FingerInput::Reset();
    engine::Screen::SetSize(540, 960);
    // The sets are assigned in one go and the vectors are not resized afterwards: swatches are
    // compared with the addresses of these entries, and growth would move them.
    catalogue.colorSets = {MakeSet("a", 3), MakeSet("b", 2), MakeSet("c", 4)};
    catalogue.Init();
    ColorResources::SetInstanceForTests(&catalogue);
    // Stays open to the end of the constructor, so the selector is already switched off when the
    // scope closes.
    engine::BuildScope scope;
    canvas = engine::kit::NewSceneCanvas("Canvas", true);
    engine::RectTransform* place =
        engine::MakeRect("Color Selector", canvas->transform(), {0, 0}, {1, 0}, {0, 390}, {-80, 220});
    selector = ColorSelectorTemplate::Build(place);
    place->gameObject()->SetActive(false);
  }
  // The instance pointer refers to a member of this fixture. The destructor body runs before
  // members are destroyed, so the pointer is gone before the catalogue is.
  ~ColorSelectorViewTest() override { ColorResources::SetInstanceForTests(nullptr); }

  // A reference into the live catalogue, not a copy: SetHadBought and the address comparisons must
  // reach the object the selector sees.
  ColorSet& set(std::size_t i) { return catalogue.colorSets[i]; }

  // Activation alone is not enough for the tests: the frame that follows gives the selector its
  // chance to build the rows.
  void Open() {
    selector->gameObject()->SetActive(true);
    Step();
  }

  // The content's children that are switched on, in order: "row:<id>" or
  // "separator".
  std::vector<std::string> Strip() const {
    std::vector<std::string> items;
    engine::Transform* content = selector->content.get();
    for (int i = 0; i < content->childCount(); ++i) {
      engine::GameObject* child = content->GetChild(i)->gameObject();
      // The child's own switch counts, not its parents', so the strip reads the same whatever the
      // state of the screen around it.
      if (!child->activeSelf()) continue;
      const auto* row = child->GetComponent<ColorSetView>();
      // A child without a ColorSetView is taken for a separator, whatever else it may be. A row
      // that has no set reads "row:?", which fails the comparison instead of dereferencing null.
      items.push_back(row ? "row:" + (row->colorSet() ? row->colorSet()->id : std::string("?")) : "separator");
    }
    return items;
  }

  // Flattens the rows in display order. With a (3 colours) and b (2) shown, indices 0 to 2 belong
  // to a and 3 to 4 to b. The pointers are borrowed from the rows and hold only as long as those
  // do.
  std::vector<ColorView*> Swatches() const {
    std::vector<ColorView*> all;
    for (const auto& row : selector->setViews())
      for (const auto& view : row->colorViews()) all.push_back(view.get());
    return all;
  }

  ColorResources catalogue;
  engine::Canvas* canvas = nullptr;
  ColorSelectorView* selector = nullptr;
};

using Items = std::vector<std::string>;

TEST_F(ColorSelectorViewTest, AFreshInstallListsTheDefaultSetAloneOnTheFirstFrame) {
  EXPECT_FALSE(selector->rowsBuilt()) << "rows before the selector ever ran";
  Open();
  EXPECT_EQ(Strip(), (Items{"row:a"}));
  EXPECT_TRUE(selector->separators().empty());
  // The test never bought set a, yet its key reads as owned by now.
  EXPECT_EQ(PlayerPrefs::GetString("ColorSet_a"), "1");

  // The row shows its set's colours in order, none of them current.
  const ColorSetView& row = *selector->setViews().front();
  // Fatal on a mismatch, because the loop below indexes three swatches.
  ASSERT_EQ(row.colorViews().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ColorView& swatch = *row.colorViews()[i];
    // Compares addresses: the swatch must point at the catalogue's own entry, not at an equal
    // copy.
    EXPECT_EQ(swatch.colorData(), &set(0).colorDatas[i]);
    EXPECT_EQ(swatch.bg->color, set(0).colorDatas[i].outlineColor);
    EXPECT_EQ(swatch.mainColor->color, set(0).colorDatas[i].mainColor);
    EXPECT_TRUE(swatch.gameObject()->activeInHierarchy());
    EXPECT_FALSE(swatch.IsCurrent());
  }

  // Switching the screen off and on again builds nothing more.
  selector->gameObject()->SetActive(false);
  Open();
  EXPECT_EQ(Strip(), (Items{"row:a"}));
}

// The set left out lies between the two that are shown, so a separator made for a skipped set
// would appear here. Two rows need exactly one.
TEST_F(ColorSelectorViewTest, BoughtSetsFollowInCatalogueOrderEachAfterASeparator) {
  set(2).SetHadBought(true);
  set(1).SetHadBought(false);
  Open();
  EXPECT_EQ(Strip(), (Items{"row:a", "separator", "row:c"}));
  EXPECT_EQ(selector->separators().size(), 1u);
}

// Once the rows exist, a purchase is appended where the strip ends, so c bought before b stays
// before b although the catalogue has them the other way round. No frame runs between AddSetView
// and the check: the row must be there when the call returns.
TEST_F(ColorSelectorViewTest, APurchaseAddsExactlyOneSeparatorAndOneRowAtTheEnd) {
  Open();
  set(2).SetHadBought(true);
  selector->AddSetView(set(2));
  EXPECT_EQ(Strip(), (Items{"row:a", "separator", "row:c"}));
  ASSERT_EQ(selector->setViews().size(), 2u);
  EXPECT_EQ(selector->setViews().back()->colorViews().size(), 4u);

  // The shop's callback arriving twice must not show the set twice.
  selector->AddSetView(set(2));
  EXPECT_EQ(Strip(), (Items{"row:a", "separator", "row:c"}));

  set(1).SetHadBought(true);
  selector->AddSetView(set(1));
  EXPECT_EQ(Strip(), (Items{"row:a", "separator", "row:c", "separator", "row:b"}));
}

// The bought flag and the AddSetView call both announce set c here, and the first frame must not
// turn them into two rows.
TEST_F(ColorSelectorViewTest, APurchaseBeforeTheFirstFrameIsListedOnceInCatalogueOrder) {
  // Bought in the shop from the home screen, before the game screen ran.
  set(2).SetHadBought(true);
  selector->AddSetView(set(2));
  Open();
  EXPECT_EQ(Strip(), (Items{"row:a", "separator", "row:c"}));
  EXPECT_EQ(selector->setViews().size(), 2u);
}

TEST_F(ColorSelectorViewTest, TheCurrentSwatchStandsTallerAndResetClearsEveryRow) {
  set(1).SetHadBought(true);
  Open();
  const std::vector<ColorView*> swatches = Swatches();
  ASSERT_EQ(swatches.size(), 5u);
  // Index 4 is the second colour of set b, the last swatch of the last row.
  auto* rim = static_cast<engine::RectTransform*>(swatches[4]->bg->transform());
  const float width = rim->sizeDelta().x;
  EXPECT_EQ(rim->sizeDelta().y, 160);

  swatches[4]->SetCurrent(true);
  // Marking a swatch in another row leaves the first mark standing, as the height of 200 below
  // shows. Clearing is left to ResetCurrent, which has to reach both rows.
  swatches[0]->SetCurrent(true);
  EXPECT_EQ(rim->sizeDelta().y, 200);
  EXPECT_EQ(rim->sizeDelta().x, width) << "the mark changed the width";

  selector->ResetCurrent();
  for (const ColorView* swatch : swatches) EXPECT_FALSE(swatch->IsCurrent());
  EXPECT_EQ(rim->sizeDelta().y, 160);
  EXPECT_EQ(rim->sizeDelta().x, width);
}

TEST_F(ColorSelectorViewTest, TheShopButtonWithoutAPopupControllerSaysSoAndStillReportsTheClick) {
  Open();
  // Brings the canvases up to date before the tap instead of relying on the opening frame for it.
  engine::Canvas::ForceUpdateCanvases();
  engine::Transform* shop = selector->transform()->Find("Color Shop");
  ASSERT_NE(shop, nullptr);

  Tap(shop->gameObject());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no popup controller to open the colour shop with"));
  // The click is reported even though the popup could not open.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ButtonClick(choose_color_popup)"));
}

TEST_F(ColorSelectorViewTest, WithoutACatalogueTheSelectorStaysEmptyAndSaysSo) {
  ColorResources::SetInstanceForTests(nullptr);
  testsupport::TempFolder folder;
  // The only root is an empty folder, so no catalogue can be loaded from there in place of the
  // cleared instance.
  engine::Resources::SetRoots({folder.path()});
  Open();
  EXPECT_TRUE(selector->setViews().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ColorSelectorView: no colour catalogue"));
  // The roots outlive the test and would go on naming a deleted folder. The checks above are
  // non-fatal, so a failed one still reaches this line.
  engine::Resources::ResetRoots();
}

}  // namespace
