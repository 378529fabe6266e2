#pragma once
// TagAnimator: plays short sprite sequences picked by tag on objects that
// carry tags (ITagAnimated). A sequence of n sprites over `time` seconds
// of game time shows each in turn, time / (n - 1) apart, and then is
// finished: its onFinished runs and its record is dropped.

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace TarsinExtra {

class ITagAnimated {
 public:
  virtual ~ITagAnimated() = default;
  virtual std::vector<std::string> Tags() const = 0;
  virtual engine::SpriteRenderer* Renderer() const = 0;
};

struct TaggedAnimation {
  std::string tag;
  std::vector<engine::Ref<engine::Sprite>> sprites;
};

class TagAnimator;

class LiveTaggedAnimation {
 public:
  engine::Ref<TagAnimator> animator;
  engine::RoutineHandle routine;
  std::string tag;
  float time = 0;
  ITagAnimated* animated = nullptr;
  // The component behind `animated`: the animation ends once it is gone.
  engine::Ref<engine::Component> animatedComponent;
  std::string guid;
  std::function<void()> onFinished;

  // Ends the animation (with onFinished first when alsoFinished).
  void Stop(bool alsoFinished);
};

class TagAnimator : public engine::Behaviour {
 public:
  using Live = std::shared_ptr<LiveTaggedAnimation>;

  std::vector<TaggedAnimation> animations;
  std::vector<Live> liveAnimations;

  // The animator among the children of `animated` (a component) runs the
  // animation; null when there is none or it does not start.
  static Live Animate(ITagAnimated* animated, const std::string& tag, float time);
  // Null when time < 0, no animation has the tag or it has no sprites, or
  // `animated` has no renderer.
  Live DoAnimate(ITagAnimated* animated, const std::string& tag, float time);
  // The tags of every tagged component on this object.
  std::vector<std::string> GetTags() const;
  void StopAnimation(const Live& live, bool alsoFinished);

 private:
  std::string NewGuid();
  void Finish(const Live& live);

  std::mt19937_64 guidSource_{std::random_device{}()};
};

}  // namespace TarsinExtra
