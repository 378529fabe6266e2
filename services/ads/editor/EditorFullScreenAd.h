#pragma once
// What the editor's full-screen ad imitations share: the picture, the fade
// in, and the countdown shown by a filled indicator, all on unscaled time so
// they run on while the game is paused at time scale 0. EditorAdButton
// forwards a click on one of their buttons.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Transform;
}  // namespace engine

class EditorAdButton final : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  explicit EditorAdButton(std::function<void()> onClick) : onClick_(std::move(onClick)) {}
  void OnPointerClick(const engine::PointerEventData& /*eventData*/) override {
    if (onClick_) onClick_();
  }

 private:
  std::function<void()> onClick_;
};

class EditorFullScreenAd : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> indicator;  // filled: the share of time left
  float fadeDuration = 0.2f;
  float adDuration = 5.0f;
  std::string imageTags = "landscape,nature";

  bool counting() const { return counting_; }

 protected:
  // Switches the object on and starts the picture, fade and countdown.
  void BeginShow();
  // Stops everything and switches the object off.
  void EndShow();
  virtual void OnCountdownEnd() = 0;

  // A default look under parent: a full-screen blocking background, the
  // indicator and, for each label given, a button (returned through buttons).
  static engine::GameObject* BuildView(const std::string& name, engine::Transform* parent,
                                       const std::vector<std::string>& buttonLabels,
                                       std::vector<engine::GameObject*>& buttons);
  void TakeView(engine::GameObject* root);

 private:
  void Fade(float to, float duration, Action done);
  void CountDown();

  bool counting_ = false;
};
