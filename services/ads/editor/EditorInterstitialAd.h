#pragma once
// The editor's imitation of an interstitial: it fades in, counts down
// adDuration seconds of unscaled time, then closes and runs `onComplete`
// once; its finish button does the same at any time.

#include <functional>

#include "services/ads/editor/EditorFullScreenAd.h"

namespace engine {
class Transform;
}

class EditorInterstitialAd final : public EditorFullScreenAd {
 public:
  static constexpr const char* FullTypeName = "EditorInterstitialAd";

  Action onComplete;

  // Built under parent with its default look, switched off until shown.
  static EditorInterstitialAd* Create(engine::Transform* parent);

  void Show(Action callback);
  // What the finish button does.
  void Finish();

 protected:
  void OnCountdownEnd() override { Finish(); }
};
