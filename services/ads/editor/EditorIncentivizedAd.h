#pragma once
// The editor's imitation of a rewarded video: it fades in, counts down
// adDuration seconds of unscaled time and offers two buttons. The finish
// button closes it and runs `complete`; the interrupt button, shown only
// while the countdown runs, closes it and runs `notComplete`. Each show
// runs at most one of the two actions, once.

#include <functional>

#include "engine/core/Ref.h"
#include "services/ads/editor/EditorFullScreenAd.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class EditorIncentivizedAd final : public EditorFullScreenAd {
 public:
  static constexpr const char* FullTypeName = "EditorIncentivizedAd";

  engine::Ref<engine::GameObject> interrupt;
  Action complete;
  Action notComplete;

  // Built under parent with its default look, switched off until shown.
  static EditorIncentivizedAd* Create(engine::Transform* parent);

  void Show(Action onComplete, Action onNotComplete);
  // What the finish and the interrupt buttons do.
  void Finish();
  void Interrupt();

 protected:
  void OnCountdownEnd() override;

 private:
  void Close(bool completed);
};
