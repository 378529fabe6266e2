/*
 * Builds the canvas that holds the imitations and forwards static requests to them. Each request
 * passes Check first; those for an imitation then use Find to look it up among the children. The
 * two full-screen ads are shown with the caller's actions, while the banner, dialog and share
 * requests go no further than the lookup. ShowRate and ResetView need the canvas just as a gate
 * and act on other parts of the game.
 */
#include "services/ads/editor/MockCanvas.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "foundation/text/TextFormat.h"
#include "framework/config/GlobalConfig.h"
#include "framework/padding/Padinator.h"
#include "framework/platform/Device.h"
#include "framework/platform/Utils.h"
#include "services/ads/Mediation.h"
#include "services/ads/editor/EditorBannerAd.h"
#include "services/ads/editor/EditorDialog.h"
#include "services/ads/editor/EditorIncentivizedAd.h"
#include "services/ads/editor/EditorInterstitialAd.h"

MockCanvas* MockCanvas::Create() {
  engine::BuildScope scope;
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("MockCanvas");
  root->AddComponent<engine::Canvas>()->sortingOrder = 30000;
  root->AddComponent<engine::CanvasScaler>();
  EditorIncentivizedAd::Create(root->transform());
  EditorInterstitialAd::Create(root->transform());
  engine::GameObject* banner = engine::GameObject::CreateWith<engine::RectTransform>("BannerAd", root->transform());
  banner->AddComponent<EditorBannerAd>();
  EditorDialog::Create(root->transform());
  engine::GameObject::CreateWith<engine::RectTransform>("ShareDialog", root->transform())
      ->AddComponent<EditorShareDialog>();
  return root->AddComponent<MockCanvas>();
}

void MockCanvas::Awake() {
  // The Ref stops giving the canvas once the object is destroyed, and from then on Check fails.
  instance = this;
  // The imitations are for the engine's editor only; a running game drops them.
  engine::Destroy(gameObject());
}

// Must succeed before Find is called, since Find uses `instance` without testing it.
bool MockCanvas::Check() {
  if (instance) return true;
  engine::Debug::LogError("No DebugCanvas found");
  return false;
}

// Looks up an imitation by its component type and logs the text in `missing` when there is none.
// The result may be null, so callers test it before use.
template <class T>
T* MockCanvas::Find(const char* missing) {
  // The argument true includes children that are switched off. Both full-screen ads are off until
  // shown, so without it Show could not reach them.
  T* found = instance->gameObject()->GetComponentInChildren<T>(true);
  if (!found) engine::Debug::LogError(missing);
  return found;
}

void MockCanvas::ShowIncentivized(Action complete, Action notComplete) {
  if (!Check()) {
    // Running this action tells the caller that no reward was earned.
    if (notComplete) notComplete();
    return;
  }
  if (auto* ad = Find<EditorIncentivizedAd>("No Incentivized found")) ad->Show(std::move(complete), std::move(notComplete));
}

void MockCanvas::ShowInterstitial(Action callback) {
  if (!Check()) return;
  if (auto* ad = Find<EditorInterstitialAd>("No InterstitialAd found")) ad->Show(std::move(callback));
}

void MockCanvas::ShowBanner() {
  if (Check()) Find<EditorBannerAd>("No Banner found");
}

void MockCanvas::HideBanner() {
  if (Check()) Find<EditorBannerAd>("No Banner found");
}

void MockCanvas::ShowDialog(std::string_view /*title*/, std::string_view /*message*/, std::string_view /*okButton*/,
                            std::string_view /*cancelButton*/, std::string_view /*moreButton*/) {
  if (Check()) Find<EditorDialog>("No Dialog found");
}

void MockCanvas::Share(std::string_view /*message*/, std::string_view /*imagePath*/) {
  if (Check()) Find<EditorShareDialog>("No Share Dialog found");
}

void MockCanvas::ShowRate() {
  if (!Check()) return;
  // The rate prompt takes its texts from the global configuration, as the
  // game's own prompt does; without it, the configuration's defaults.
  const GlobalConfig* config = GlobalConfig::TryInstance();
  // Built even when a configuration exists, so that `texts` can refer to either object without a
  // copy and stay valid until the end of the function.
  const GlobalConfig defaults;
  const GlobalConfig& texts = config ? *config : defaults;
  // The prompt goes through Utils and not through a child of this canvas.
  Utils::ShowRatePopup(texts.rateTitle, texts.rateMessage, texts.rateButtonOk, texts.rateButtonLater);
}

void MockCanvas::ResetView() {
  if (!Check()) return;
  engine::Debug::Log(TarsinExtra::TextFormat::Format("Reseting view: is iPhone X: {0}, is iPad: {1}, should show Ads: {2}",
                                                     Device::iPhoneX(), Device::IsTablet(), Mediation::ShouldShowAds()));
  for (Padinator* padinator : engine::FindObjectsOfType<Padinator>()) padinator->Apply();
}
