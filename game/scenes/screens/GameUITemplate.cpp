/*
 * Builds the playing screen as one root with three full-size stage groups lying over each other,
 * plus a restart button beside them. Root and groups all start switched off, so something is seen
 * of a stage only when both the root and its group are active. The component receives the three
 * groups and the controls it must drive: the hold switch, the colour selector and the next button
 * with its two looks. BuildCut and BuildPaint fill the busier stages; the first holds just a hint.
 */
#include "game/scenes/screens/GameUITemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/uikit/Switcher.h"
#include "game/scenes/screens/ColorSelectorTemplate.h"
#include "game/scenes/screens/HoldSwitchPress.h"
#include "game/scenes/screens/ScreenKit.h"
#include "game/screens/GameUI.h"

namespace GameUITemplate {
namespace {

using engine::Filling;
using engine::MakeRect;
using engine::RectTransform;
namespace kit = engine::kit;

const engine::Vector2 kHintSize(760, 140);
constexpr float kCarveHintY = 300;
constexpr float kCutHintY = 600;
constexpr float kHoldSize = 300;
constexpr float kHoldY = 300;
const engine::Vector2 kNextSize(560, 170);
constexpr float kNextY = 150;
// The selector spans 280 to 500 above the bottom and the next button 65 to 235, leaving 45 between
// them.
constexpr float kSelectorY = 390;
constexpr float kSelectorHeight = 220;
constexpr float kRestartSize = 130;
// The next button while it cannot be pressed: a muted wood tone, not the accent.
const engine::Color kNextOff(0.79f, 0.72f, 0.64f);

RectTransform* StageGroup(RectTransform* root, const char* name) {
  RectTransform* group = Filling(name, root);
  group->gameObject()->SetActive(false);
  return group;
}

// The y given is the centre's height above the parent's bottom edge, so half the size must be
// allowed for: the hold button at 300 covers 150 to 450.
RectTransform* BottomRect(const char* name, RectTransform* parent, float y, engine::Vector2 size) {
  return MakeRect(name, parent, {0.5f, 0}, {0.5f, 0}, {0, y}, size);
}

void BuildCut(GameUI* ui, RectTransform* stage2) {
  ScreenKit::AddHint(BottomRect("Hint", stage2, kCutHintY, kHintSize), "Game/HoldToCut", "Hold to cut");
  RectTransform* hold = BottomRect("Hold Button", stage2, kHoldY, {kHoldSize, kHoldSize});
  // The returned button is dropped because no click is wired; the hold reaches the screen through
  // the switch added next.
  ScreenKit::AddButton(hold, "Game/Hold", "HOLD", kit::ButtonStyle::Main, kit::Shape::Round);
  auto* holdSwitch = hold->gameObject()->AddComponent<Switcher>();
  // The press component needs its target set here, and the screen is given the same Switcher, so
  // both work on one state.
  hold->gameObject()->AddComponent<HoldSwitchPress>()->target = holdSwitch;
  ui->holdButton = holdSwitch;
}

void BuildPaint(GameUI* ui, RectTransform* stage3) {
  // Stretched across the stage and 80 narrower, which leaves 40 at each side on any width.
  ui->selectorColor = ColorSelectorTemplate::Build(
      MakeRect(kColorSelectorPlace, stage3, {0, 0}, {1, 0}, {0, kSelectorY}, {-80, kSelectorHeight}));
  const KitButton next =
      ScreenKit::AddButton(BottomRect("Next Button", stage3, kNextY, kNextSize), "Game/Next", "NEXT");
  next.button->onClick.Add(ui, &GameUI::OnNextPressed);
  ui->nextButton = next.button;
  // The toggle changes the button's look between accent and muted; the button itself is stored
  // separately, so the screen holds both.
  ui->nextButtonToggle = ScreenKit::AddToggleFaces(next, kit::Theme().colors.accent, kNextOff);
}

}  // namespace

GameUI* Build(engine::Transform* uiRoot) {
  engine::BuildScope scope;
  RectTransform* root = Filling("GameUI", uiRoot);
  auto* ui = root->gameObject()->AddComponent<GameUI>();

  RectTransform* stage1 = StageGroup(root, "Stage1");
  ScreenKit::AddHint(BottomRect("Hint", stage1, kCarveHintY, kHintSize), "Game/DragToCarve", "Drag to carve");
  ui->stage1 = stage1->gameObject();

  RectTransform* stage2 = StageGroup(root, "Stage2");
  BuildCut(ui, stage2);
  ui->stage2 = stage2->gameObject();

  RectTransform* stage3 = StageGroup(root, "Stage3");
  BuildPaint(ui, stage3);
  ui->stage3 = stage3->gameObject();

  // Hangs on the root and not on a stage, so it stays in view whichever stage group is active.
  ScreenKit::AddGlyphButton(MakeRect("Restart", root, {0, 1}, {0, 1}, {kRestartSize * 0.5f + 30, -100},
                                     {kRestartSize, kRestartSize}),
                            "\xE2\x86\xBB")  // U+21BB, a round arrow
      .button->onClick.Add(ui, &GameUI::OnRestartPressed);

  root->gameObject()->SetActive(false);
  return ui;
}

}  // namespace GameUITemplate
