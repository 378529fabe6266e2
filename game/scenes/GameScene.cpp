#include "game/scenes/GameScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/padding/Padinator.h"
#include "framework/popups/PopupContainer.h"
#include "framework/popups/PopupController.h"
#include "framework/popups/SuperImage.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalController.h"
#include "game/popups/GameInfoPopup.h"
#include "game/popups/GameSettingsPopup.h"
#include "game/popups/PopupSpecial.h"
#include "game/popups/SettingsPopup.h"
#include "game/scenes/popups/GameInfoPopupTemplate.h"
#include "game/scenes/popups/GameSettingsPopupTemplate.h"
#include "game/scenes/popups/MediationPopupTemplate.h"
#include "game/scenes/popups/PopupSpecialTemplate.h"
#include "game/scenes/popups/SettingsPopupTemplate.h"
#include "game/scenes/popups/ShopPopupTemplate.h"
#include "game/scenes/popups/ShopToolPopupTemplate.h"
#include "game/scenes/popups/ToolPreviewTemplate.h"
#include "game/scenes/popups/WorkshopUpgradePopupTemplate.h"
#include "game/scenes/screens/CommonUITemplate.h"
#include "game/scenes/screens/GameLostUITemplate.h"
#include "game/scenes/screens/GameUITemplate.h"
#include "game/scenes/screens/GameWonUITemplate.h"
#include "game/scenes/screens/HomeUITemplate.h"
#include "game/scenes/WorkshopRoomTemplate.h"
#include "game/screens/GameLostUI.h"
#include "game/screens/GameUI.h"
#include "game/screens/GameWonUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/UIController.h"
#include "game/shop/ShopPopup.h"
#include "game/shop/ShopToolPopup.h"
#include "game/workshop/WorkshopController.h"
#include "game/workshop/WorkshopUpgradePopup.h"
#include "services/ads/MediationPopup.h"

namespace GameScene {
namespace {

namespace kit = engine::kit;
using engine::GameObject;
using engine::Transform;

// The banner ad at the bottom of the screen, in reference pixels, with a
// margin: the main screens' lower edge rises above it while it shows, so no
// button sits under it.
constexpr float kBannerPad = 170;

void KeepAboveTheBanner(engine::Component* screen) {
  auto* padinator = screen->gameObject()->AddComponent<Padinator>();
  padinator->pads = {Padinator::Pad{0, kBannerPad, {Padinator::ConditionInfo{false, "BannerAds"}}}};
}

// The screens below one root: the main screens first, the common overlay
// last so it draws over them. Every screen starts hidden; GameController
// shows the home screen with the first level.
Transform* BuildScreens(Transform* canvas) {
  Transform* uiRoot = engine::Filling("UI", canvas);
  KeepAboveTheBanner(HomeUITemplate::Build(uiRoot));
  KeepAboveTheBanner(GameUITemplate::Build(uiRoot));
  KeepAboveTheBanner(GameWonUITemplate::Build(uiRoot));
  KeepAboveTheBanner(GameLostUITemplate::Build(uiRoot));
  CommonUITemplate::Build(uiRoot);
  return uiRoot;
}

// The popups over the screens, behind one dimmer, opened by type.
Vantle::PopupController* BuildPopups(Transform* canvas) {
  engine::RectTransform* popups = engine::Filling("Popups", canvas);
  GameObject* root = popups->gameObject();
  auto* dim = root->AddComponent<Vantle::SuperImage>();
  dim->color = kit::Theme().colors.dim;
  dim->SetEnabled(false);
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<Vantle::PopupContainer>();
  auto* controller = root->AddComponent<Vantle::PopupController>();
  controller->dismissPopupByBackey = true;
  controller->popups = {
      Vantle::PopupEntry::Scene(BuildShopToolPopup(popups)),
      Vantle::PopupEntry::Scene(BuildShopPopup(popups)),
      Vantle::PopupEntry::Scene(BuildPopupSpecial(popups)),
      Vantle::PopupEntry::Scene(BuildGameSettingsPopup(popups)),
      Vantle::PopupEntry::Scene(BuildSettingsPopup(popups)),
      Vantle::PopupEntry::Scene(BuildGameInfoPopup(popups)),
      Vantle::PopupEntry::Scene(BuildMediationPopup(popups)),
      Vantle::PopupEntry::Scene(BuildWorkshopUpgradePopup(popups)),
  };
  return controller;
}

template <class T>
T* BuildController(const char* name) {
  return GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

Parts Build() {
  engine::BuildScope scope;
  Parts parts;
  // First, so that its event system's input step runs before every other Update.
  engine::Canvas* canvas = kit::NewSceneCanvas("Canvas", true);
  Transform* uiRoot = BuildScreens(canvas->transform());
  parts.popups = BuildPopups(canvas->transform());
  parts.workshop = WorkshopRoomTemplate::Build();
  // The tool shop's preview renders out of sight of every other camera.
  BuildShopToolPreviewRegion();

  parts.ui = BuildController<UIController>("UIController");
  parts.ui->uiRoot = uiRoot;
  parts.global = BuildController<GlobalController>("GlobalController");
  parts.game = BuildController<GameController>("GameController");
  return parts;
}

void Register(engine::SceneManager& scenes) {
  scenes.RegisterBuilder(Name, [](engine::Scene&) { Build(); });
}

}  // namespace GameScene
