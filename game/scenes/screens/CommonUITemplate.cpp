/*
 * Builds the overlay's counter, settings button and two layers for flying coins, and stores on the
 * component what it later needs: the text setter, both layers and the function that makes a coin.
 * Order matters within the root, since later children are drawn over earlier ones. The second
 * layer escapes that order through a canvas of its own.
 */
#include "game/scenes/screens/CommonUITemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/uikit/AbstractTextSetter.h"
#include "game/scenes/screens/ScreenKit.h"
#include "game/screens/CommonUI.h"

namespace CommonUITemplate {
namespace {

using engine::Centred;
using engine::Filling;
using engine::MakeRect;
using engine::RectTransform;
namespace kit = engine::kit;

// The top bar: the counter in the middle, the settings button at the right.
constexpr float kBarY = kCounterY;
constexpr float kSettingsSize = 130;

TarsinExtra::TextSetter* BuildCounter(RectTransform* root) {
  RectTransform* counter = MakeRect("Cash", root, {0.5f, 1}, {0.5f, 1}, {0, kBarY}, kCounterSize);
  kit::AddPanel(counter, kit::Theme().colors.card, kit::Shape::Round);
  ScreenKit::AddCoin(MakeRect("Coin", counter, {0, 0.5f}, {0, 0.5f}, {kCounterCoin * 0.5f + 14, 0},
                              {kCounterCoin, kCounterCoin}));
  // The text area begins 20 after the coin and ends 20 before the pill's right edge: on a width of
  // 440 it runs from 134 to 420. The shift by half of 114 makes up for the coin's share at the
  // left.
  RectTransform* amount = MakeRect("Amount", counter, {0, 0}, {1, 1}, {(kCounterCoin + 14) * 0.5f, 0},
                                   {-(kCounterCoin + 14) - 40, 0});
  kit::AddLabel(amount, "0", engine::TextRole::Number);
  auto* setter = amount->gameObject()->AddComponent<TarsinExtra::TextSetter>();
  setter->replaceTemplate = "{0}";
  return setter;
}

}  // namespace

// Serves as the factory behind flyingCashPrefab, so no coin exists until it is called.
RectTransform* BuildCoin(engine::Transform* parent) {
  RectTransform* coin = Centred("Flying Coin", parent, {0, 0}, {kCoinSize, kCoinSize});
  ScreenKit::AddCoin(coin);
  return coin;
}

CommonUI* Build(engine::Transform* uiRoot) {
  engine::BuildScope scope;
  RectTransform* root = Filling("CommonUI", uiRoot);
  auto* ui = root->gameObject()->AddComponent<CommonUI>();
  ui->separated = true;

  ui->cashText = BuildCounter(root);
  KitButton settings = ScreenKit::AddGlyphButton(
      MakeRect("Settings", root, {1, 1}, {1, 1}, {-kSettingsSize * 0.5f - 30, kBarY}, {kSettingsSize, kSettingsSize}),
      "\xE2\x9A\x99");  // U+2699, a gear
  settings.button->onClick.Add(ui, &CommonUI::OnSettingsPressed);

  // Last: the coins fly over the counter they land on.
  ui->flyingCashParent = Filling("Flying Cash", root);
  RectTransform* overPopups = Filling("Flying Cash Over Popups", root);
  auto* canvas = overPopups->gameObject()->AddComponent<engine::Canvas>();
  // Without the override the nested canvas would sort along with its parent and the order below
  // would have no effect.
  canvas->overrideSorting = true;
  canvas->sortingOrder = kCoinsOverPopupsSortingOrder;
  ui->flyingCashParentPopup = overPopups;
  ui->flyingCashPrefab = &BuildCoin;
  return ui;
}

}  // namespace CommonUITemplate
