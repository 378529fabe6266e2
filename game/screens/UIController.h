#pragma once
// UIController: the scene singleton that knows every screen below the user
// interface root and shows one main screen at a time.
//
// When created it collects every IUIBase component below uiRoot (switched-off
// ones included) in hierarchy order as AllUIs, and the ones not separated as
// MainUIs. ShowOnly<T> walks MainUIs in order: a hidden T is shown, a shown
// screen of another type is hidden; separated screens keep their state.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/scene/SingletonMono.h"
#include "framework/popups/AbstractPopupController.h"
#include "game/screens/IUIBase.h"

class UIController : public TarsinExtra::SingletonMono<UIController> {
 public:
  engine::Ref<engine::Transform> uiRoot;
  // A second popup controller that nothing uses; found in the scene when unset.
  engine::Ref<Vantle::AbstractPopupController> popupManager;

  // The collected screens that still live, in hierarchy order.
  std::vector<IUIBase*> AllUIs() const { return Live(allUIs_); }
  std::vector<IUIBase*> MainUIs() const { return Live(mainUIs_); }

  template <class T>
  void ShowOnly() {
    for (IUIBase* ui : MainUIs()) {
      const bool isT = dynamic_cast<T*>(ui) != nullptr;
      if (isT && !ui->IsShown())
        ui->Show();
      else if (!isT && ui->IsShown())
        ui->Hide();
    }
  }
  void HideAll();

  // Every screen gets BeforeGameStart / AfterGameEnd, in list order.
  void BeforeGameStart();
  void AfterGameEnd();

  // Collects the screens again (after screens were added below uiRoot).
  void CollectScreens();

 protected:
  void Awake() override;

 private:
  // Screens are components; a handle reads null once one is destroyed.
  static std::vector<IUIBase*> Live(const std::vector<engine::Ref<engine::Component>>& screens);
  std::vector<engine::Ref<engine::Component>> allUIs_;
  std::vector<engine::Ref<engine::Component>> mainUIs_;
};
