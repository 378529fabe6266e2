#pragma once
// The tool shop as the game shows it: the game popups with the shop's
// template, the preview region, and a small catalogue of the test's own
// (one tool of each kind unlocked from the start, then a chosen number of
// locked carving tools, one locked cutting and one locked painting tool),
// with the gold at a chosen value.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/scenes/popups/ToolPreviewTemplate.h"
#include "game/shop/ButtonUnlockRandom.h"
#include "game/shop/ShopToolCloseButton.h"
#include "game/shop/ShopToolContentView.h"
#include "game/shop/ShopToolPopup.h"
#include "game/shop/ShopToolPreviewRegion.h"
#include "game/shop/ShopToolTabs.h"
#include "tests/game/popups/PopupsFixture.h"
#include "tests/game/support/Gold.h"
#include "tests/workpiece/tools/ToolFixture.h"
#include "workpiece/GameConfig.h"
#include "workpiece/ToolResources.h"
#include "workpiece/tools/ToolModels.h"

namespace shoptest {

using tooltest::MakeTool;

class ShopToolTest : public gametest::PopupsTest {
 protected:
  ~ShopToolTest() override {
    // The scene goes before the catalogue its views point into.
    if (canvas) engine::DestroyImmediate(canvas->gameObject());
    if (region) engine::DestroyImmediate(region->gameObject());
    ToolResources::SetInstanceForTests(nullptr);
    ShopToolPreviewRegion::ResetForTests();
    ScriptTool::ResetForTests();
  }

  // The catalogue with that many locked carving tools, the region, the gold.
  void Prepare(int lockedCarve, double gold) {
    static constexpr std::string_view kCarveModels[] = {"Carve/Pen", "Carve/Grinder", "Carve/Straight"};
    catalogue.carveTools.push_back(MakeTool("carve_free", true, "Carve/Pen"));
    for (int i = 0; i < lockedCarve; ++i)
      catalogue.carveTools.push_back(MakeTool("carve_" + std::to_string(i), false, kCarveModels[(i + 1) % 3]));
    catalogue.cutTools.push_back(MakeTool("cut_free", true, "Cut/Drill"));
    catalogue.cutTools.push_back(MakeTool("cut_locked", false, "Cut/Jigsaw"));
    catalogue.paintTools.push_back(MakeTool("paint_free", true, "Paint/Spray"));
    catalogue.paintTools.push_back(MakeTool("paint_locked", false, "Paint/Brush"));
    ToolResources::SetInstanceForTests(&catalogue);
    region = BuildShopToolPreviewRegion();
    gametest::SetGoldTo(gold);
  }

  // Opens the shop and lets its opening end: the carving tab is shown.
  void OpenShop() {
    popup = Open<ShopToolPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Top(), popup);
  }

  static double Cost() { return GameConfig::Instance().shopUnlockCost; }
  static double Gold() { return Vantle::Settings::Gold().Value(); }

  AbstractContentView* Content(int tab) const {
    return dynamic_cast<AbstractContentView*>(popup->tabStoreView->tabsView.at(static_cast<std::size_t>(tab))->targetContent);
  }
  AbstractContentView* Carve() const { return Content(0); }
  ButtonUnlockRandom* Buy(int tab = 0) const { return Content(tab)->buttonUnlockRandom; }
  ButtonCloseShopToolPopup* Close() const { return Carve()->buttonCloseShopToolPopup; }

  // Indexes (in the tab's list) of the unlocked carving tools.
  std::vector<int> UnlockedCarve() const {
    std::vector<int> unlocked;
    for (std::size_t i = 0; i < catalogue.carveTools.size(); ++i)
      if (catalogue.carveTools[i].IsUnlocked()) unlocked.push_back(static_cast<int>(i));
    return unlocked;
  }
  int SelectedCarve() {
    ScriptTool* selected = ToolResources::Instance().CurrentCarve().value();
    for (std::size_t i = 0; i < catalogue.carveTools.size(); ++i)
      if (&catalogue.carveTools[i] == selected) return static_cast<int>(i);
    return -1;
  }
  // The index of the item grown by the roulette, or -1.
  int LitItem() const {
    const std::vector<CommonItemView*>& items = Carve()->listItemView();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i]->transform()->localScale().x > 1.01f) return static_cast<int>(i);
    return -1;
  }
  bool AllItemsAtScaleOne() const {
    for (CommonItemView* item : Carve()->listItemView()) {
      const engine::Vector3 s = item->transform()->localScale();
      if (s.x != 1 || s.y != 1 || s.z != 1) return false;
    }
    return true;
  }
  // Frames until the carving tab's unlock ends (at most `limit`).
  int RunUntilUnlocked(int limit = 600) {
    int frames = 0;
    while (Carve()->Unlocking() && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }

  ToolResources catalogue;
  ShopToolPreviewRegion* region = nullptr;
  ShopToolPopup* popup = nullptr;
};

}  // namespace shoptest
