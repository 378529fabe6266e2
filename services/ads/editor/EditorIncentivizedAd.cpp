/*
 * Builds the imitation of a rewarded ad and settles each show with one of two actions. Show stores
 * the pair and starts the countdown; Finish and Interrupt, wired to the buttons in Create, both
 * end in Close, which picks the action to run. The end of the countdown does not close the ad: it
 * hides the interrupt button and leaves the finish button as the way out.
 */
#include "services/ads/editor/EditorIncentivizedAd.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

EditorIncentivizedAd* EditorIncentivizedAd::Create(engine::Transform* parent) {
  engine::BuildScope scope;
  std::vector<engine::GameObject*> buttons;
  engine::GameObject* root = BuildView("IncentivizedAd", parent, {"Finish", "X"}, buttons);
  auto* ad = root->AddComponent<EditorIncentivizedAd>();
  ad->TakeView(root);
  ad->interrupt = buttons[1];
  engine::Ref<EditorIncentivizedAd> self(ad);
  buttons[0]->AddComponent<EditorAdButton>([self]() {
    if (EditorIncentivizedAd* shown = self.get()) shown->Finish();
  });
  buttons[1]->AddComponent<EditorAdButton>([self]() {
    if (EditorIncentivizedAd* shown = self.get()) shown->Interrupt();
  });
  root->SetActive(false);
  return ad;
}

void EditorIncentivizedAd::Show(Action onComplete, Action onNotComplete) {
  complete = std::move(onComplete);
  notComplete = std::move(onNotComplete);
  BeginShow();
  // OnCountdownEnd hid this button during the previous show, so it has to be switched on again.
  if (engine::GameObject* button = interrupt.get()) button->SetActive(true);
}

void EditorIncentivizedAd::OnCountdownEnd() {
  if (engine::GameObject* button = interrupt.get()) button->SetActive(false);
}

void EditorIncentivizedAd::Finish() { Close(true); }

void EditorIncentivizedAd::Interrupt() { Close(false); }

void EditorIncentivizedAd::Close(bool completed) {
  // An ad already switched off ignores the call, so a second press cannot run an action.
  if (!gameObject()->activeSelf()) return;
  // Both are cleared before either runs, so an action that shows the ad
  // again keeps its new pair.
  Action run = completed ? std::move(complete) : std::move(notComplete);
  complete = nullptr;
  notComplete = nullptr;
  // Closed before the action runs; otherwise an action that shows the ad again would see it
  // switched off at once.
  EndShow();
  if (run) run();
}
