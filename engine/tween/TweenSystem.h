#pragma once
// The tween system of one engine context: it owns every top-level tween and
// advances them once per frame in the engine's tween phase (after
// LateUpdate, before rendering), each by scaled or unscaled time.
//
// It installs itself on first use: the first tween made in an engine context
// creates the system, registers it as that engine's FrameSystem and hands it
// to the engine to keep (it is destroyed with the engine). When the engine
// shuts down, every tween is dropped without callbacks, and tweens asked for
// afterwards are inert handles.
//
// Steady state allocates nothing: the list is walked by index and compacted
// in place.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenSystem final : public FrameSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;

  // The current engine's system, created on first use; null without an
  // engine context (logged).
  static TweenSystem* Current();
  // The current engine's system if one exists; never creates one.
  static TweenSystem* Find();

  void Tick(FramePhase phase) override;

  // Takes a new tween into the list; false (and the tween is dropped) after shutdown.
  bool Add(const std::shared_ptr<detail::TweenCore>& tween);

  // Applies `action` to every live top-level tween that `match` accepts;
  // the number of tweens matched.
  int ForEach(const std::function<bool(const detail::TweenCore&)>& match,
              const std::function<void(detail::TweenCore&)>& action);
  std::size_t ActiveCount() const;
  bool closed() const { return closed_; }

 private:
  void Close();
  void Compact();

  Engine* engine_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  int iterating_ = 0;
  bool closed_ = false;
};

}  // namespace engine
