/*
 * Writes the amount on display into a text and re-fits the layout group after each change.
 * OnEnable subscribes to the current controller and StopListening undoes it; both go through
 * listened_, which also decides where UpdateView reads the amount.
 */
#include "game/shop/GoldView.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/settings/Settings.h"

void GoldView::OnEnable() {
  StopListening();
  if (GlobalController* global = GlobalController::Current()) {
    global->onDisplayCashChanged.Add(this, &GoldView::UpdateView);
    listened_ = global;
  }
  UpdateView();
}

void GoldView::OnDisable() {
  StopListening();
  // A re-fit cut short would leave the group off.
  StopRoutine(refit_);
  if (auto* group = GetComponent<engine::LayoutGroup>()) group->SetEnabled(true);
}

void GoldView::StopListening() {
  if (GlobalController* global = listened_.get()) global->onDisplayCashChanged.Remove(this);
  listened_.Reset();
}

void GoldView::OnGoldChanged(Vantle::EventType /*type*/, std::any /*data*/) { UpdateView(); }

void GoldView::UpdateView() {
  const GlobalController* global = listened_.get();
  // Without a controller the stored gold is shown, with no allowance for coins still flying.
  const SecuredDouble shown = global ? global->currentDisplayCash() : Vantle::Settings::Gold();
  if (textView) textView->text = shown.ToString();
  Refit();
}

void GoldView::Refit() {
  auto* group = GetComponent<engine::LayoutGroup>();
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!group || !rect) return;
  // A newer update replaces a waiting re-fit, so the group returns one frame after the latest
  // update.
  StopRoutine(refit_);
  group->SetEnabled(false);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  // The routine keeps a handle because the group may be destroyed while it waits.
  engine::Ref<engine::LayoutGroup> held(group);
  bool waited = false;
  refit_ = StartRoutine([held, waited]() mutable -> engine::WaitInstruction {
    if (!waited) {
      waited = true;
      return engine::WaitInstruction::NextFrame();
    }
    if (held) held->SetEnabled(true);
    return engine::WaitInstruction::Finish();
  });
}
