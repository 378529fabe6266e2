#pragma once
// The colour shop as the game shows it: the whole game scene (its popups,
// the game screen's colour selector, the global controller and the cash
// counter) over a catalogue of the test's own: `sets` colour sets "s0"
// (the default, free) to "s<n-1>", set i costing 100 * i, a few colours
// each, with the gold at a chosen value.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/colors/ColorResources.h"
#include "game/screens/GameUI.h"
#include "game/shop/ButtonWatchAdsToGetGold.h"
#include "game/shop/ShopItemView.h"
#include "game/shop/ShopPopup.h"
#include "tests/game/scenes/BuiltGameFixture.h"
#include "tests/game/support/Gold.h"

namespace shoptest {

class ColorShopTest : public gametest::BuiltGameTest {
 protected:
  ~ColorShopTest() override {
    // The scene goes before the catalogue its rows point into.
    if (engine::Scene* scene = engine::Engine::Get().scenes().activeScene()) {
      std::vector<engine::Ref<engine::GameObject>> roots;
      for (const auto& r : scene->roots()) roots.emplace_back(r.get());
      for (const auto& r : roots)
        if (r) engine::DestroyImmediate(r.get());
    }
    ColorResources::SetInstanceForTests(nullptr);
  }

  static double Cost(std::size_t i) { return 100.0 * static_cast<double>(i); }
  static double Gold() { return Vantle::Settings::Gold().Value(); }

  // The catalogue, the gold and the game scene.
  void Prepare(int sets, double gold) {
    for (int i = 0; i < sets; ++i) {
      ColorSet set;
      // Appended: "lit" + std::string trips GCC 12's -Wrestrict at -O3.
      set.id = "s";
      set.id += std::to_string(i);
      set.nameSet = "Set ";
      set.nameSet += set.id;
      set.cost = Cost(static_cast<std::size_t>(i));
      for (int c = 0; c < 3 + i % 3; ++c) {
        ColorData colour;
        colour.mainColor = {0.2f * static_cast<float>(c % 5), 0.5f, 0.8f, 1.0f};
        colour.outlineColor = {0.1f, 0.2f, 0.3f, 1.0f};
        set.colorDatas.push_back(colour);
      }
      catalogue.colorSets.push_back(set);
    }
    catalogue.Init();
    ColorResources::SetInstanceForTests(&catalogue);
    gametest::SetGoldTo(gold);
    Build();
  }

  // Opens the colour shop as the game does and lets its opening end.
  void OpenShop() {
    parts.popups->ShowShopPopup<ShopPopup>();
    Run(30);
    popup = dynamic_cast<ShopPopup*>(Top());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->items.size(), catalogue.colorSets.size());
  }

  ColorSet& set(std::size_t i) { return catalogue.colorSets[i]; }
  ShopItemView* Row(std::size_t i) const { return popup->items.at(i); }
  static ColorSelectorView* Selector() { return GameUI::Current() ? GameUI::Current()->ColorSelector() : nullptr; }

  // The ids of the selector's rows, in order.
  static std::vector<std::string> SelectorRows() {
    std::vector<std::string> ids;
    if (ColorSelectorView* selector = Selector())
      for (const auto& row : selector->setViews())
        if (row && row->colorSet()) ids.push_back(row->colorSet()->id);
    return ids;
  }

  ColorResources catalogue;
  ShopPopup* popup = nullptr;
};

}  // namespace shoptest
