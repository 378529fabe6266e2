/*
 * Screens below the interface root are cached as component handles and turned back into interface
 * pointers on each use, so a broadcast leaves out screens destroyed since they were collected.
 * Awake fills both lists, and a later CollectScreens replaces them.
 */
#include "game/screens/UIController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void UIController::Awake() {
  SingletonMono::Awake();
  CollectScreens();
  if (!popupManager) popupManager = engine::FindObjectOfType<Vantle::AbstractPopupController>(true);
}

void UIController::CollectScreens() {
  // Cleared before the root is checked, so a missing root leaves both lists empty instead of
  // keeping the screens of an earlier collection.
  allUIs_.clear();
  mainUIs_.clear();
  if (!uiRoot || !uiRoot->gameObject()) return;
  // Hierarchy order, switched-off screens included: most screens start hidden.
  for (IUIBase* ui : uiRoot->gameObject()->GetComponentsInChildren<IUIBase>(true)) {
    auto* component = dynamic_cast<engine::Component*>(ui);
    if (!component) continue;
    allUIs_.emplace_back(component);
    if (!ui->IsSeparated()) mainUIs_.emplace_back(component);
  }
}

std::vector<IUIBase*> UIController::Live(const std::vector<engine::Ref<engine::Component>>& screens) {
  std::vector<IUIBase*> live;
  live.reserve(screens.size());
  for (const engine::Ref<engine::Component>& screen : screens)
    if (auto* ui = dynamic_cast<IUIBase*>(screen.get())) live.push_back(ui);
  return live;
}

void UIController::HideAll() {
  for (IUIBase* ui : MainUIs()) ui->Hide();
}

void UIController::BeforeGameStart() {
  for (IUIBase* ui : AllUIs()) ui->BeforeGameStart();
}

void UIController::AfterGameEnd() {
  for (IUIBase* ui : AllUIs()) ui->AfterGameEnd();
}
