/*
 * Advances the tweens of one engine once per frame and applies bulk operations to them. Current
 * creates the system on demand and hooks it into the engine, Add puts tweens in the list, and Tick
 * and ForEach walk that list by index. Both raise iterating_ while they walk, since a callback may
 * add tweens or start another walk; Compact removes dead entries only once the count is back to
 * zero.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"

namespace engine {
TweenSystem::TweenSystem(Engine& engine) : engine_(&engine) {}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Find() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->FindService<TweenSystem>() : nullptr;
}

TweenSystem* TweenSystem::Current() {
  if (TweenSystem* found = Find()) return found;
  Engine* engine = Engine::TryGet();
  if (!engine) {
    Debug::LogError("Tweens need an engine context; none exists");
    return nullptr;
  }
  TweenSystem* system = &engine->AddService(std::make_shared<TweenSystem>(*engine));
  engine->AddSystem(FramePhase::Tweens, system);
  // The engine keeps the system as a service, so the raw pointer captured here is not an owner.
  // Quitting closes the list, after which Add refuses tweens.
  engine->application().quitting.Add(Delegate<void()>::FromCallable([system] { system->Close(); }));
  return system;
}

bool TweenSystem::Add(const std::shared_ptr<detail::TweenCore>& tween) {
  if (closed_ || !tween) return false;
  tween->createdFrame = engine_->timeState().frameCount;
  tweens_.push_back(tween);
  return true;
}

void TweenSystem::Tick(FramePhase phase) {
  if (phase != FramePhase::Tweens || closed_) return;
  const TimeState& time = engine_->timeState();
  ++iterating_;
  // Tweens made during this pass wait for the next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The copied pointer keeps the tween alive during its callbacks; a reference into the vector
    // would dangle if one of them added a tween and the vector grew.
    const std::shared_ptr<detail::TweenCore> tween = tweens_[i];
    if (!tween->active || tween->nested || !tween->playing) continue;
    // A tween made in frame 10 first moves in frame 11, by that frame's delta.
    if (tween->createdFrame == time.frameCount) continue;
    if (!tween->OwnerAlive()) {
      tween->Drop();
      continue;
    }
    const double delta = tween->unscaled ? time.unscaledDeltaTime : time.deltaTime;
    if (!(delta > 0)) continue;  // standing time: not even a start
    tween->MoveTo(tween->elapsed + delta);
    tween->Settle();
  }
  --iterating_;
  Compact();
}

int TweenSystem::ForEach(const std::function<bool(const detail::TweenCore&)>& match,
                         const std::function<void(detail::TweenCore&)>& action) {
  int matched = 0;
  ++iterating_;
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::TweenCore> tween = tweens_[i];
    if (!tween->active || tween->nested) continue;
    if (!tween->OwnerAlive()) {
      tween->Drop();
      continue;
    }
    // Counted before the action runs, so the result includes tweens that the action leaves
    // unchanged.
    if (!match(*tween)) continue;
    ++matched;
    action(*tween);
  }
  --iterating_;
  Compact();
  return matched;
}

std::size_t TweenSystem::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) {
    return tween->active && !tween->nested && tween->OwnerAlive();
  }));
}

void TweenSystem::Close() {
  if (closed_) return;
  closed_ = true;
  for (const auto& tween : tweens_) tween->Drop();
  tweens_.clear();
  engine_->RemoveSystem(this);
}

void TweenSystem::Compact() {
  if (iterating_ > 0) return;
  // Tweens taken over by a sequence leave the list too, because the sequence drives them from then
  // on.
  std::erase_if(tweens_, [](const auto& tween) { return !tween->active || tween->nested; });
}

}  // namespace engine
