/*
 * Starts tweens and controls running ones by id, by target or all together. Launch goes through
 * TweenSystem::Current, which may create the system, while the control functions go through Each,
 * which only looks for an existing one and returns 0 without it. Each control pairs a match with
 * an action that ForEach applies to live top-level tweens.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

Tween detail::Launch(std::shared_ptr<TweenCore> core) {
  TweenSystem* system = TweenSystem::Current();
  if (!system || !system->Add(core)) return Tween();
  return Tween(core);
}

namespace tweens {
namespace {

int Each(const std::function<bool(const detail::TweenCore&)>& match,
         const std::function<void(detail::TweenCore&)>& action) {
  TweenSystem* system = TweenSystem::Find();
  return system ? system->ForEach(match, action) : 0;
}

std::function<bool(const detail::TweenCore&)> WithId(const TweenId& id) {
  // An empty id matches nothing; without this test it would equal the id of every tween that was
  // never given one. The id is captured by reference, so the returned function must not outlive
  // the caller's id.
  return [&id](const detail::TweenCore& tween) { return !id.empty() && tween.id == id; };
}

}  // namespace

Tween ToAlpha(const TweenTarget& target, std::function<Color()> getter, std::function<void(const Color&)> setter,
              float endAlpha, float duration) {
  return To<float>(
      target, [getter] { return getter().a; },
      [getter, setter](const float& alpha) {
        // The colour is read again at each step and only its alpha replaced, so a change other
        // code makes to red, green or blue during the fade is kept.
        Color color = getter();
        color.a = alpha;
        setter(color);
      },
      endAlpha, duration);
}

int Kill(const TweenId& id, bool complete) {
  return Each(WithId(id), [complete](detail::TweenCore& tween) { tween.Kill(complete); });
}

int KillTarget(const TweenTarget& target, bool complete) {
  return Each([&target](const detail::TweenCore& tween) { return !target.empty() && tween.target == target; },
              [complete](detail::TweenCore& tween) { tween.Kill(complete); });
}

int KillAll(bool complete) {
  return Each([](const detail::TweenCore&) { return true; },
              [complete](detail::TweenCore& tween) { tween.Kill(complete); });
}

int Complete(const TweenId& id) {
  return Each(WithId(id), [](detail::TweenCore& tween) {
    tween.Complete();
    // Complete only moves the tween to its end; Settle then kills it, or just stops it when
    // auto-kill is off.
    tween.Settle();
  });
}

int Pause(const TweenId& id) {
  return Each(WithId(id), [](detail::TweenCore& tween) { tween.playing = false; });
}

int Play(const TweenId& id) {
  return Each(WithId(id), [](detail::TweenCore& tween) {
    // A completed tween stays stopped but still counts as matched; Restart is the way to run it
    // again.
    if (!tween.complete) tween.playing = true;
  });
}

int Restart(const TweenId& id) {
  return Each(WithId(id), [](detail::TweenCore& tween) {
    tween.Rewind();
    tween.playing = true;
  });
}

bool IsTweening(const TweenId& id) {
  bool found = false;
  // A tween still waiting out its delay counts as well, since playing is already true then.
  Each(WithId(id), [&found](detail::TweenCore& tween) { found = found || (tween.playing && !tween.complete); });
  return found;
}

int ActiveCount() {
  const TweenSystem* system = TweenSystem::Find();
  return system ? static_cast<int>(system->ActiveCount()) : 0;
}

}  // namespace tweens
}  // namespace engine
