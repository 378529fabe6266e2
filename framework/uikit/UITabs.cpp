/*
 * Turns a tab button press into a page switch: the button asks its group, the group finds the
 * button's pair, and SwitchTab shows that pair's page and hides the others. Each button then hears
 * whether its page is active and whether that page's visibility changed. Awake hands the group to
 * its pairs before Start opens the first page.
 */
#include "framework/uikit/UITabs.h"

#include "engine/core/GameObject.h"

namespace TarsinExtra {

void UITab::Setup(UITabGroup* group) {
  _tabGroup = group;
  DoSetup();
}

bool UITab::Show() {
  const bool changed = !isShowing;
  DoShow(changed);
  isShowing = true;
  return changed;
}

bool UITab::Hide() {
  // DoHide runs even when isShowing is already false. A page left switched on in the scene starts
  // with the flag false, and the first hide still switches it off while reporting no change.
  const bool changed = isShowing;
  DoHide(changed);
  isShowing = false;
  return changed;
}

UITabGroup* UITab::tabGroup() {
  if (!_tabGroup) _tabGroup = GetComponentInParent<UITabGroup>(true);
  return _tabGroup.get();
}

void UITab::DoShow(bool) { gameObject()->SetActive(true); }
void UITab::DoHide(bool) { gameObject()->SetActive(false); }

void UITabButton::Setup(UITabGroup* group) {
  _tabGroup = group;
  DoSetup();
}

void UITabButton::OnPressed() {
  if (UITabGroup* group = tabGroup()) group->OnTabButtonPressed(this);
}

UITabGroup* UITabButton::tabGroup() {
  if (!_tabGroup) _tabGroup = GetComponentInParent<UITabGroup>(true);
  return _tabGroup.get();
}

void UITabGroup::Reset() {
  const std::vector<UITabButton*> buttons = GetComponentsInChildren<UITabButton>(true);
  const std::vector<UITab*> tabs = GetComponentsInChildren<UITab>(true);
  tabPairs.clear();
  for (std::size_t i = 0; i < buttons.size() && i < tabs.size(); ++i) tabPairs.push_back({buttons[i], tabs[i]});
}

void UITabGroup::Awake() {
  for (TabPair& pair : tabPairs) {
    if (UITabButton* button = pair.button.get()) button->Setup(this);
    if (UITab* tab = pair.tab.get()) tab->Setup(this);
  }
}

void UITabGroup::SwitchToFirstTab() { SwitchTab(tabPairs.empty() ? nullptr : tabPairs.front().tab.get()); }

void UITabGroup::OnTabButtonPressed(UITabButton* button) {
  for (TabPair& pair : tabPairs) {
    if (pair.button.get() == button) {
      SwitchTab(pair.tab.get());
      return;
    }
  }
}

void UITabGroup::SwitchTab(UITab* tab) {
  activeTab = tab;
  for (TabPair& pair : tabPairs) {
    UITab* page = pair.tab.get();
    // The page check matters when tab is null: a pair without a page would otherwise match it and
    // its button would be told it is active.
    const bool active = page && page == tab;
    bool changed = false;
    if (page) changed = active ? page->Show() : page->Hide();
    if (UITabButton* button = pair.button.get()) button->OnTabChanged(active, changed);
  }
}

}  // namespace TarsinExtra
