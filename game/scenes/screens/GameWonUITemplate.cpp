#include "game/scenes/screens/GameWonUITemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/uikit/RippleBase.h"
#include "game/sale/ClientView.h"
#include "game/sale/SoldView.h"
#include "game/scenes/screens/ClientViewTemplate.h"
#include "game/scenes/screens/SceneSounds.h"
#include "game/scenes/screens/ScreenKit.h"
#include "game/scenes/screens/SoldViewTemplate.h"
#include "game/screens/GameWonUI.h"

namespace GameWonUITemplate {
namespace {

using engine::Filling;
using engine::MakeRect;
using engine::RectTransform;
namespace kit = engine::kit;

const engine::Vector2 kPromptSize(640, 160);
constexpr float kPromptY = 330;
// A title under the cash counter, above the finished piece.
const engine::Vector2 kTitleSize(760, 150);
constexpr float kTitleY = -320;
constexpr const char* kShownClip = "powerup_success";

// The whole screen is the button; only the prompt shows it.
engine::GameObject* BuildTapToSell(GameWonUI* won, RectTransform* root) {
  const engine::UiTheme::Palette& colors = kit::Theme().colors;
  engine::GameObject* catcher = ScreenKit::AddBlocker(root, "Tap To Sell", true);
  auto* tap = catcher->AddComponent<RippleButton>();
  tap->activeScale = 1;  // a press must not grow the whole screen
  SceneSounds::PlayOnClick(tap);
  tap->onClick.Add(won, &GameWonUI::TapToSell);

  // The title goes with the prompt: the views that open on the tap cover the piece.
  auto* title = MakeRect("Title", catcher->transform(), {0.5f, 1}, {0.5f, 1}, {0, kTitleY}, kTitleSize);
  kit::AddPanel(title, colors.card).face->raycastTarget = false;
  ScreenKit::AddText(MakeRect("Label", title, {0, 0}, {1, 1}, {0, 0}, {-60, 0}), "Sale/Done", "Beautiful work!",
                     engine::TextRole::Title);

  auto* prompt = MakeRect("Prompt", catcher->transform(), {0.5f, 0}, {0.5f, 0}, {0, kPromptY}, kPromptSize);
  kit::AddPanel(prompt, colors.accent, kit::Shape::Round).face->raycastTarget = false;
  ScreenKit::AddText(MakeRect("Label", prompt, {0, 0}, {1, 1}, {0, 0}, {-60, 0}), "Sale/TapToSell", "TAP TO SELL",
                     engine::TextRole::Button, colors.textOnColor);
  return catcher;
}

}  // namespace

GameWonUI* Build(engine::Transform* uiRoot) {
  engine::BuildScope scope;
  RectTransform* root = Filling("GameWonUI", uiRoot);
  auto* won = root->gameObject()->AddComponent<GameWonUI>();
  won->tapToSell = BuildTapToSell(won, root);
  won->clientView = ClientViewTemplate::Build(root);
  won->soldView = SoldViewTemplate::Build(root);
  // The level is won: each showing of the screen plays the success jingle.
  SceneSounds::PlayOnEnable(root->gameObject(), kShownClip);
  root->gameObject()->SetActive(false);
  return won;
}

}  // namespace GameWonUITemplate
