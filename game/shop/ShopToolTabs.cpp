/*
 * Switches between the shop's tabs. A click goes from the tab to its TabStoreView, which calls
 * SetActive on each tab in its list; that call restyles the tab, shows or hides its content and
 * sets up the content being shown. TabStoreView::Setup has to run first, since it gives the tabs
 * the pointer their clicks go through.
 */
#include "game/shop/ShopToolTabs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/shop/ShopToolContentView.h"
#include "services/analytics/Analytics.h"

std::string_view ButtonTabView::AnalyticsName(ToolKind kind) {
  switch (kind) {
    case ToolKind::Carve: return "grinder";
    case ToolKind::Cut: return "drill";
    case ToolKind::Paint: return "spray";
  }
  return "grinder";
}

engine::Image* ButtonTabView::TargetImage() {
  if (!targetImage) targetImage = gameObject()->GetComponent<engine::Image>();
  return targetImage;
}

void ButtonTabView::SetActive(bool isActive) {
  active_ = isActive;
  if (engine::Image* image = TargetImage()) {
    image->sprite = isActive ? spriteActive : spriteInactive;
    image->color = isActive ? colorActive : colorInactive;
  }
  if (auto* label = gameObject()->GetComponentInChildren<engine::Text>(true))
    label->color = isActive ? colorTextActive : colorTextInActive;
  if (!targetContent) return;
  // The content is switched on before it is set up, and a hidden one is not set up at all.
  targetContent->SetActive(isActive);
  if (isActive) targetContent->Setup();
}

void ButtonTabView::OnClicked() {
  RippleButton::OnClicked();
  if (tabStoreView) tabStoreView->SetActiveTab(this);
  // Reported on each tap, also when the tab is already the active one.
  if (targetContent) Analytics::OnToolShopClick(AnalyticsName(targetContent->Kind()));
}

void TabStoreView::Setup() {
  for (ButtonTabView* tab : tabsView) tab->tabStoreView = this;
  SetActiveTab(defaultTab);
}

void TabStoreView::SetActiveTab(ButtonTabView* tab) {
  // Switch the others off first, so a roulette stopped by the change has
  // finished before the new tab sets itself up.
  for (ButtonTabView* each : tabsView) {
    if (each != tab) each->SetActive(false);
  }
  for (ButtonTabView* each : tabsView) {
    // Only a tab in tabsView can become active; with a null defaultTab all of them stay off.
    if (each == tab) each->SetActive(true);
  }
}
