/*
 * Builds the imitation of an interstitial and runs its single action when it closes. The finish
 * button and the end of the countdown both lead to Finish.
 */
#include "services/ads/editor/EditorInterstitialAd.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

EditorInterstitialAd* EditorInterstitialAd::Create(engine::Transform* parent) {
  engine::BuildScope scope;
  std::vector<engine::GameObject*> buttons;
  engine::GameObject* root = BuildView("InterstitialAd", parent, {"Finish"}, buttons);
  auto* ad = root->AddComponent<EditorInterstitialAd>();
  ad->TakeView(root);
  engine::Ref<EditorInterstitialAd> self(ad);
  buttons[0]->AddComponent<EditorAdButton>([self]() {
    if (EditorInterstitialAd* shown = self.get()) shown->Finish();
  });
  root->SetActive(false);
  return ad;
}

void EditorInterstitialAd::Show(Action callback) {
  onComplete = std::move(callback);
  BeginShow();
}

void EditorInterstitialAd::Finish() {
  // Whichever of the button and the countdown comes first switches the object off, and the later
  // one stops here.
  if (!gameObject()->activeSelf()) return;
  Action run = std::move(onComplete);
  onComplete = nullptr;
  // The action is taken out and the ad closed before it runs, so it may call Show again.
  EndShow();
  if (run) run();
}
