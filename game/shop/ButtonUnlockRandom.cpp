#include "game/shop/ButtonUnlockRandom.h"

#include <string>
#include <utility>

#include "foundation/events/EventDispatcher.h"
#include "framework/settings/Settings.h"
#include "game/launch/LifecycleHelper.h"
#include "game/shop/ShopToolContentView.h"
#include "workpiece/tools/ScriptTool.h"

namespace {

EventDispatcher::Handler GoldHandler(ButtonUnlockRandom* self) {
  return EventDispatcher::Handler(self, &ButtonUnlockRandom::OnGoldChanged);
}

}  // namespace

void ButtonUnlockRandom::Setup(BaseAbstractContentView* contentView, SecuredDouble cost) {
  if (contentView_) contentView_->ButtonUnlockStatusChanged.Remove(this, &ButtonUnlockRandom::UpdateUI);
  cost_ = cost;
  contentView_ = contentView;
  if (costView) {
    // Appended, not "$" + text: that form trips GCC 12's -Wrestrict at -O3.
    std::string text = "$";
    text += cost_.ToString();
    costView->text = std::move(text);
  }
  EventDispatcher::Instance().RemoveListener(Vantle::EventType::GoldChanged, GoldHandler(this));
  EventDispatcher::Instance().AddListener(Vantle::EventType::GoldChanged, GoldHandler(this), 0);
  listeningGold_ = true;
  if (contentView_) contentView_->ButtonUnlockStatusChanged.Add(this, &ButtonUnlockRandom::UpdateUI);
  ScriptTool::OnAnyUnlockChanged.Remove(this, &ButtonUnlockRandom::UpdateUI);
  ScriptTool::OnAnyUnlockChanged.Add(this, &ButtonUnlockRandom::UpdateUI);
  UpdateUI();
}

bool ButtonUnlockRandom::VisuallyEnabled() const {
  return contentView_ && cost_.Value() <= Vantle::Settings::Gold().Value() && contentView_->HaveItemLocked();
}

bool ButtonUnlockRandom::Pressable() const { return VisuallyEnabled() && !contentView_->Unlocking(); }

void ButtonUnlockRandom::UpdateUI() {
  interactable = Pressable();
  if (!image) return;
  const bool enabled = VisuallyEnabled();
  image->sprite = enabled ? spriteEnable : spriteDisable;
  image->color = enabled ? colorEnable : colorDisable;
}

void ButtonUnlockRandom::OnClicked() {
  if (!Pressable()) return;
  RippleButton::OnClicked();
  Vantle::Settings::SpendGold(cost_);
  contentView_->UnlockRandom();
  // A purchase is a save point: the gold is in the data file, the unlock in
  // the preferences, which are written through.
  LifecycleHelper::SaveAllData();
  UpdateUI();
}

void ButtonUnlockRandom::OnGoldChanged(Vantle::EventType /*type*/, std::any /*data*/) { UpdateUI(); }

void ButtonUnlockRandom::StopListening() {
  if (!listeningGold_) return;
  EventDispatcher::Instance().RemoveListener(Vantle::EventType::GoldChanged, GoldHandler(this));
  listeningGold_ = false;
}

// The dispatcher and the unlock event outlive the button; the content view's
// event drops the handlers of destroyed objects by itself.
void ButtonUnlockRandom::OnDestroy() {
  StopListening();
  ScriptTool::OnAnyUnlockChanged.Remove(this);
}
