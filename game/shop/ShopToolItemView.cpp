/*
 * Binds an item to one tool and to the selection shared by its tab. Select and Unlock write to the
 * tool and the selection and leave the child views alone; drawing belongs to UpdateUI, which Setup
 * calls directly and the selection's change event calls afterwards.
 */
#include "game/shop/ShopToolItemView.h"

#include "game/shop/ShopToolPreviewRegion.h"

void AbstractSelectItemView::OnPointerClick(const engine::PointerEventData& /*eventData*/) { Select(); }

void AbstractSelectItemView::Setup(ScriptToolSelection* currentValue, ScriptTool* scriptTool) {
  tool_ = scriptTool;
  Follow(currentValue);
  UpdateUI();
}

void AbstractSelectItemView::Follow(ScriptToolSelection* value) {
  // Setting up again with the same selection, as Refresh does, must not subscribe a second time.
  if (currentValue_ == value) return;
  if (currentValue_) currentValue_->OnValueChanged.Remove(this);
  currentValue_ = value;
  if (currentValue_) currentValue_->OnValueChanged.Add(this, &AbstractSelectItemView::UpdateUI);
}

void AbstractSelectItemView::Select() {
  if (!tool_ || !currentValue_ || !tool_->IsUnlocked()) return;
  *currentValue_ = tool_;
}

void AbstractSelectItemView::Unlock() {
  if (!tool_) return;
  // The flag is set before the selection changes, because UpdateUI reads it to choose between
  // lockedView and unlockedView.
  tool_->SetIsUnlocked(true);
  if (currentValue_) *currentValue_ = tool_;
}

bool AbstractSelectItemView::IsCurrent() const {
  return tool_ && currentValue_ && currentValue_->value() == tool_;
}

void CommonItemView::UpdateUI() {
  ScriptTool* tool = LoadedScriptTool();
  if (!tool) return;
  const bool unlocked = tool->IsUnlocked();
  if (avatarView) avatarView->texture = tool->icon;
  if (lockedView) lockedView->SetActive(!unlocked);
  if (unlockedView) unlockedView->SetActive(unlocked);
  const bool current = IsCurrent();
  if (currentView) currentView->SetActive(current);
  if (current) {
    if (ShopToolPreviewRegion* region = ShopToolPreviewRegion::Instance()) region->Setup(tool);
  }
}
