#include "game/scenes/screens/HomeUITemplate.h"

#include <any>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/popups/PopupController.h"
#include "game/scenes/screens/ScreenKit.h"
#include "game/screens/HomeUI.h"
#include "game/shop/ShopToolPopup.h"

namespace HomeUITemplate {
namespace {

using engine::Filling;
using engine::MakeRect;
using engine::RectTransform;
using engine::TextRole;
namespace kit = engine::kit;

const engine::Vector2 kPlaySize(640, 190);
constexpr float kPlayY = 340;
const engine::Vector2 kToolsSize(300, 130);
constexpr float kToolsY = 120;
const engine::Vector2 kWelcomeSize(940, 250);
constexpr float kWelcomeY = 600;
const engine::Vector2 kBarPlaceSize(760, 110);
constexpr float kBarPlaceY = -260;

void OpenToolShop() {
  if (Vantle::PopupController* popups = Vantle::PopupController::Instance())
    popups->Show<ShopToolPopup>(true, std::any{}, false, true);
  else
    engine::Debug::LogError("HomeUI: no popup controller to open the tool shop with");
}

RectTransform* BuildWelcome(RectTransform* content) {
  RectTransform* card = MakeRect("First Open", content, {0.5f, 0}, {0.5f, 0}, {0, kWelcomeY}, kWelcomeSize);
  kit::AddPanel(card, kit::Theme().colors.card).face->raycastTarget = false;
  ScreenKit::AddText(MakeRect("Title", card, {0, 1}, {1, 1}, {0, -70}, {-80, 100}), "Home/WelcomeTitle",
                     "Welcome to the workshop!", TextRole::Title);
  ScreenKit::AddText(MakeRect("Message", card, {0, 0}, {1, 0}, {0, 75}, {-80, 110}), "Home/WelcomeMessage",
                     "Carve it, cut it, paint it, sell it.", TextRole::Body);
  return card;
}

}  // namespace

HomeUI* Build(engine::Transform* uiRoot) {
  engine::BuildScope scope;
  RectTransform* root = Filling("HomeUI", uiRoot);
  auto* home = root->gameObject()->AddComponent<HomeUI>();

  RectTransform* content = Filling("Content", root);
  home->content = content->gameObject();
  MakeRect(kWorkshopBarPlace, content, {0.5f, 1}, {0.5f, 1}, {0, kBarPlaceY}, kBarPlaceSize);
  home->firstOpen = BuildWelcome(content)->gameObject();

  RectTransform* tapToPlay = MakeRect("Tap To Play", content, {0.5f, 0}, {0.5f, 0}, {0, kPlayY}, kPlaySize);
  ScreenKit::AddButton(tapToPlay, "Home/Play", "PLAY").button->onClick.Add(home, &HomeUI::OnPlayPressed);
  home->tapToPlay = tapToPlay->gameObject();

  KitButton tools = ScreenKit::AddButton(
      MakeRect("Tool Shop", content, {0, 0}, {0, 0}, {kToolsSize.x * 0.5f + 50, kToolsY}, kToolsSize), "Home/Tools",
      "TOOLS", kit::ButtonStyle::Quiet);
  tools.button->onClick.Add(home, [] { OpenToolShop(); });

  // Over everything: while on, no press reaches the screen.
  home->progressBlocker = ScreenKit::AddBlocker(root, "Progress Blocker");
  home->quickPressBlocker = ScreenKit::AddBlocker(root, "Quick Press Blocker");
  root->gameObject()->SetActive(false);
  return home;
}

}  // namespace HomeUITemplate
