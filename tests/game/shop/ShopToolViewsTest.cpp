// The tool shop's views: cards that show lock, unlocked and current and
// select on a tap, tabs that switch the content and report the kind, and
// the preview that frames the selected tool's model (a cutting model
// tighter and higher) and turns it about its centre.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/shop/ShopToolFixture.h"
#include "workpiece/tools/ModelToolCut.h"

namespace shoptest {
namespace {

// Opens the tool shop and checks what its cards, tab buttons and preview show after taps, tab
// changes, closing and reopening. A tap on an unlocked card changes the current tool in
// ToolResources, and both the card marks and the region's shown tool follow it. Choosing a tab
// swaps the content and hands the preview that tab's selected tool. Prepare has to come before
// OpenShop, as it builds the catalogue and the region the shop uses. The preview frames a new copy
// some frames later, so framing is checked only after a few have run.
TEST_F(ShopToolTest, CardsShowLockUnlockedAndCurrentAndOnlyUnlockedOnesSelect) {
  Prepare(2, 0);
  catalogue.carveTools[2].SetIsUnlocked(true);
  OpenShop();
  const std::vector<CommonItemView*>& items = Carve()->listItemView();
  ASSERT_EQ(items.size(), 3u) << "the template and two copies";
  // One letter for each card in list order: L locked, C current, U unlocked only. The lock is
  // tested first, so a locked card reads L whatever its current mark says.
  auto states = [&] {
    std::string text;
    for (CommonItemView* item : items)
      text += item->lockedView->activeSelf() ? 'L' : item->currentView->activeSelf() ? 'C' : 'U';
    return text;
  };
  EXPECT_EQ(states(), "CLU");
  EXPECT_EQ(region->shownTool(), &catalogue.carveTools[0]);

  Tap(items[1]->gameObject());  // locked
  EXPECT_EQ(states(), "CLU");
  EXPECT_EQ(SelectedCarve(), 0);

  Tap(items[2]->gameObject());
  EXPECT_EQ(states(), "ULC");
  EXPECT_EQ(SelectedCarve(), 2);
  EXPECT_EQ(region->shownTool(), &catalogue.carveTools[2]);
  EXPECT_EQ(region->rotator->childCount(), 1) << "the copy before is gone";
}

TEST_F(ShopToolTest, ReopeningReusesTheCardsAndShowsTheSelectionMadeMeanwhile) {
  Prepare(2, 0);
  OpenShop();
  // Kept to compare by address: the second opening must show this very card, not an equal new one.
  CommonItemView* first = Carve()->listItemView()[0];
  popup->OnCloseButtonClicked();
  Run(30);
  // Unlocked and selected while the shop is closed, so the cards can only show it if opening
  // refreshes them.
  catalogue.carveTools[1].SetIsUnlocked(true);
  ToolResources::Instance().CurrentCarve() = &catalogue.carveTools[1];
  popup = Open<ShopToolPopup>();
  ASSERT_EQ(Carve()->listItemView().size(), 3u);
  EXPECT_EQ(Carve()->listItemView()[0], first);
  EXPECT_TRUE(Carve()->listItemView()[1]->currentView->activeSelf());
  EXPECT_FALSE(Carve()->listItemView()[1]->lockedView->activeSelf());
}

TEST_F(ShopToolTest, TabsSwitchTheContentAndReportTheirKind) {
  Prepare(2, 0);
  OpenShop();
  TabStoreView* tabs = popup->tabStoreView;
  EXPECT_TRUE(tabs->tabsView[0]->IsActive());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Content(i)->gameObject()->activeSelf(), i == 0) << i;

  const char* names[] = {"drill", "spray", "grinder"};
  // Tab 0 is active at first and comes last here, so each press is a real change of tab.
  const int order[] = {1, 2, 0};
  for (int k = 0; k < 3; ++k) {
    ButtonTabView* tab = tabs->tabsView[static_cast<std::size_t>(order[k])];
    tab->OnClicked();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Content(i)->gameObject()->activeSelf(), i == order[k]) << names[k];
      EXPECT_EQ(tabs->tabsView[static_cast<std::size_t>(i)]->IsActive(), i == order[k]);
    }
    EXPECT_EQ(tab->targetImage->color, tab->colorActive);
  }
  // The whole list is compared, so opening the shop on the carving tab must not have reported a
  // click of its own.
  EXPECT_EQ(analytics->ValuesOf("tool_shop_clicked", "tool_button_name"),
            (std::vector<std::string>{"drill", "spray", "grinder"}));
  // The cut tab's cards show the cut selection; the preview shows its tool.
  tabs->tabsView[1]->OnClicked();
  EXPECT_EQ(region->shownTool(), &catalogue.cutTools[0]);
}

// The joined world box of the copy's mesh renderers.
engine::Bounds ModelBox(engine::GameObject* copy) {
  const auto renderers = copy->GetComponentsInChildren<engine::MeshRenderer>(true);
  // Starts from a real renderer's box, so the union holds nothing but the model. The copy must
  // have at least one mesh renderer, as front() needs a list that is not empty.
  engine::Bounds box = renderers.front()->bounds();
  for (auto* each : renderers) box.Encapsulate(each->bounds());
  return box;
}

struct FramingCase {
  const char* name;
  int tab;
  bool cutting;
};

class PreviewFramingTest : public ShopToolTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(PreviewFramingTest, TheCameraFramesTheModelAndTheModelTurnsAboutItsCentre) {
  const FramingCase& c = GetParam();
  Prepare(1, 0);
  OpenShop();
  popup->tabStoreView->SetActiveTab(popup->tabStoreView->tabsView[static_cast<std::size_t>(c.tab)]);
  // The Carving case chooses the tab already open, so this holds for a repeated choice too.
  EXPECT_FALSE(region->cam->gameObject()->activeSelf()) << "off while the new copy settles";
  Run(3);
  ASSERT_TRUE(region->framed());
  EXPECT_TRUE(region->cam->gameObject()->activeSelf());
  engine::GameObject* copy = region->instanceCurrentObject;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<ModelToolCut>() != nullptr, c.cutting);
  EXPECT_NE(popup->previewImage->texture.get(), nullptr);
  EXPECT_EQ(popup->previewImage->texture.get(), region->GetRenderTexture()->colorTexture());

  // Framed from the box as it stood before turning.
  region->rotator->SetLocalRotation(engine::Quaternion::identity);
  // The rotation was just set back to identity because the box is axis-aligned: the turn made
  // during the three frames would change its sides, and with them the expected size.
  const engine::Bounds box = ModelBox(copy);
  const engine::Vector3 size = box.size();
  // A longest side of 5 gives s = 3: the camera size is then 3, or 2.25 for a cutting model, which
  // is also raised by 0.375.
  const float s = std::max({size.x, size.y, size.z}) * 0.6f;
  // A cutting model: a quarter tighter and an eighth of the size higher
  // (0.75 and 0.375 at the reference size of 3).
  EXPECT_NEAR(region->cam->orthographicSize(), c.cutting ? s * 0.75f : s, 1e-4f);
  const engine::Vector3 toCentre = box.center - region->cam->transform()->position();
  const engine::Vector3 forward = region->cam->transform()->forward();
  // Where the camera stands without a raise, so the difference below is the raise alone.
  const engine::Vector3 cameraBase = region->transform()->position() + engine::Vector3(0, region->h, -10);
  const engine::Vector3 raised = region->cam->transform()->position() - cameraBase;
  EXPECT_NEAR(raised.Magnitude(), c.cutting ? s * 0.125f : 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(ShopToolPreviewRegion::FramingSize(3, true), 2.25f);
  EXPECT_FLOAT_EQ(ShopToolPreviewRegion::FramingRaise(3, true), 0.375f);
  // A raised camera need not point at the centre, so only the other models are checked. A dot
  // product of 0.9999 allows about 0.8 degrees.
  if (!c.cutting) {
    EXPECT_GT(engine::Vector3::Dot(toCentre.Normalized(), forward), 0.9999f);
  }

  // Turning: the centre stays, the model turns about the vertical axis.
  Run(30);
  const engine::Bounds turned = ModelBox(copy);
  // Only the height is compared: turning about the vertical axis keeps it, while the x and z
  // centre of a box rebuilt round the turned model may move.
  EXPECT_NEAR(turned.center.y, box.center.y, 1e-3f);
  const float angle = engine::Quaternion::Angle(engine::Quaternion::identity, region->rotator->localRotation());
  // 30 frames at 60 a second are half a second, so a speed of 40 would give 20 degrees. The count
  // starts at the reset to identity above, not at the opening.
  EXPECT_NEAR(angle, region->rotateSpeed * 30 / 60.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, PreviewFramingTest,
                         ::testing::Values(FramingCase{"Carving", 0, false}, FramingCase{"Cutting", 1, true},
                                           FramingCase{"Painting", 2, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShopToolTest, ThePreviewRegionIsOnOnlyWhileTheShopIsOpen) {
  Prepare(1, 0);
  EXPECT_FALSE(region->gameObject()->activeSelf());
  OpenShop();
  EXPECT_TRUE(region->gameObject()->activeSelf());
  popup->OnCloseButtonClicked();
  // The region goes off with the closing, which needs these frames to end.
  Run(30);
  EXPECT_FALSE(region->gameObject()->activeSelf());
}

TEST_F(ShopToolTest, WithoutAPreviewRegionThePictureIsHidden) {
  Prepare(1, 0);
  engine::DestroyImmediate(region->gameObject());
  // Cleared so that the fixture's destructor does not destroy the region a second time.
  region = nullptr;
  OpenShop();
  EXPECT_FALSE(popup->previewImage->gameObject()->activeSelf());
  // The free tool is already current, so the selection stays 0; the tap has to get through without
  // a region to show the model.
  Tap(Carve()->listItemView()[0]->gameObject());
  EXPECT_EQ(SelectedCarve(), 0);
}

}  // namespace
}  // namespace shoptest
