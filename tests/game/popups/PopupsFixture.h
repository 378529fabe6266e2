#pragma once
// The game popups as the game scene holds them: a canvas with its event
// system, the popup container and controller over the dim layer, and every
// template of game/scenes/popups registered by its popup class, on the
// scripted services (the ad facade initialised and ready).

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Fingers.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/executors/Executor.h"
#include "framework/executors/MainThreadExecutor.h"
#include "framework/popups/PopupContainer.h"
#include "framework/popups/PopupController.h"
#include "framework/popups/SuperImage.h"
#include "game/popups/GameInfoPopup.h"
#include "game/popups/GameSettingsPopup.h"
#include "game/popups/PopupSpecial.h"
#include "game/popups/SettingsPopup.h"
#include "game/scenes/popups/GameInfoPopupTemplate.h"
#include "game/scenes/popups/GameSettingsPopupTemplate.h"
#include "game/scenes/popups/PopupSpecialTemplate.h"
#include "game/scenes/popups/SettingsPopupTemplate.h"
#include "game/scenes/popups/ShopToolPopupTemplate.h"
#include "game/scenes/popups/WorkshopUpgradePopupTemplate.h"
#include "game/shop/ShopToolPopup.h"
#include "game/workshop/WorkshopUpgradePopup.h"
#include "services/ads/MediationPopup.h"
#include "tests/game/launch/GameServicesFixture.h"

namespace gametest {

class PopupsTest : public GameServicesTest {
 protected:
  PopupsTest() {
    engine::FingerInput::Reset();
    engine::Screen::SetSize(540, 960);
    {
      engine::BuildScope scope;
      canvas = engine::kit::NewSceneCanvas("Canvas", true);
      engine::GameObject* executors = engine::GameObject::Create("Executors");
      executors->AddComponent<MainThreadExecutor>();
      executors->AddComponent<Executor>();
      engine::RectTransform* popups = engine::Filling("Popups", canvas->transform());
      engine::GameObject* root = popups->gameObject();
      auto* dim = root->AddComponent<Vantle::SuperImage>();
      dim->color = engine::kit::Theme().colors.dim;
      dim->SetEnabled(false);
      root->AddComponent<engine::CanvasGroup>();
      root->AddComponent<Vantle::PopupContainer>();
      controller = root->AddComponent<Vantle::PopupController>();
      // The ad debug popup as a bare scene popup: only its opening is looked at.
      engine::GameObject* debug = engine::Filling("MediationPopup", popups)->gameObject();
      mediationPopup = debug->AddComponent<MediationPopup>();
      debug->SetActive(false);
      controller->dismissPopupByBackey = true;
      controller->popups = {Vantle::PopupEntry::Prefab<GameSettingsPopup>(&BuildGameSettingsPopup),
                            Vantle::PopupEntry::Prefab<SettingsPopup>(&BuildSettingsPopup),
                            Vantle::PopupEntry::Prefab<GameInfoPopup>(&BuildGameInfoPopup),
                            Vantle::PopupEntry::Prefab<PopupSpecial>(&BuildPopupSpecial),
                            Vantle::PopupEntry::Prefab<ShopToolPopup>(&BuildShopToolPopup),
                            Vantle::PopupEntry::Prefab<WorkshopUpgradePopup>(&BuildWorkshopUpgradePopup),
                            Vantle::PopupEntry::Scene(mediationPopup)};
    }
    Mediation::Initialize();
    backend->CompleteInitialization();
    backend->calls.clear();
  }
  ~PopupsTest() override { engine::FingerInput::Reset(); }

  // Opens T as the game does and lets its opening animation end.
  template <class T>
  T* Open() {
    T* popup = dynamic_cast<T*>(controller->Show<T>(true, std::any{}, false, true));
    Run(30);
    return popup;
  }

  Vantle::Popup* Top() const { return controller->Container()->Current(); }

  // The first object of that name below root, switched-off ones included.
  static engine::GameObject* Find(engine::Component* root, const std::string& path) {
    engine::Transform* found = root->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
  }

  // One press of the Escape (back) key.
  void PressBack() {
    engine::Keyboard::InjectKey(engine::KeyCode::Escape, true);
    Step();
    engine::Keyboard::InjectKey(engine::KeyCode::Escape, false);
    Step();
  }

  engine::Canvas* canvas = nullptr;
  Vantle::PopupController* controller = nullptr;
  MediationPopup* mediationPopup = nullptr;
};

}  // namespace gametest
