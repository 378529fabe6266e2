#pragma once
// The tween library's entry points: tweens of any value through a getter
// and a setter, and control of running tweens by id or by target. Shortcuts
// for engine types (TransformTweens.h, and those that other modules add for
// their own types) live in this namespace too and are built on To.
//
//   tweens::To<float>([&] { return bar.progress; }, [&](float v) { bar.SetProgress(v); }, 1.0f, 0.5f);
//   tweens::Kill(this);               // every tween whose id is this component
//   tweens::KillTarget(transform(), true);
//
// A tween with a target (or an id or link naming an engine object) dies with
// that object, so its getter and setter may reach the object directly.
// Control functions act on top-level tweens only (a tween inside a sequence
// belongs to the sequence) and return how many tweens they matched.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/ValueTweener.h"

namespace engine {
namespace detail {
// Registers a new top-level tween; an inert handle when there is no engine
// context or it has shut down.
Tween Launch(std::shared_ptr<TweenCore> core);
}  // namespace detail

namespace tweens {

template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(const T&)>> setter,
         const T& endValue, float duration) {
  return detail::Launch(
      std::make_shared<detail::ValueTweener<T>>(std::move(getter), std::move(setter), endValue, duration));
}

template <TweenValue T>
Tween To(const TweenTarget& target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(const T&)>> setter, const T& endValue, float duration) {
  return To<T>(std::move(getter), std::move(setter), endValue, duration).SetTarget(target);
}

// The alpha of a colour reached through a getter and a setter: graphics,
// sprites and materials fade through it.
Tween ToAlpha(const TweenTarget& target, std::function<Color()> getter, std::function<void(const Color&)> setter,
              float endAlpha, float duration);

int Kill(const TweenId& id, bool complete = false);
int KillTarget(const TweenTarget& target, bool complete = false);
int KillAll(bool complete = false);
int Complete(const TweenId& id);
int Pause(const TweenId& id);
int Play(const TweenId& id);
int Restart(const TweenId& id);
// An active tween with this id that is playing.
bool IsTweening(const TweenId& id);
// Active top-level tweens of the current engine.
int ActiveCount();

}  // namespace tweens
}  // namespace engine
