/*
 * Implements the handles: a call locks the weak pointer to the core and does nothing if the core
 * is gone. Setters store fields that the core reads later, except From, which acts at once.
 * Controls first pass Controllable, which turns away nested tweens and drops those whose owner has
 * died. Sequence has two gates, Building for the sequence and Adoptable for the tween, and only
 * what passes both is handed to SequenceCore.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

bool Tween::IsActive() const {
  const auto c = core();
  // The core learns of a dead owner only when it is next stepped or controlled, so the active flag
  // alone may still be true.
  return c && c->active && c->OwnerAlive();
}

bool Tween::IsPlaying() const {
  const auto c = core();
  return c && c->active && c->playing && !c->complete && c->OwnerAlive();
}

bool Tween::IsComplete() const {
  const auto c = core();
  return c && c->complete;
}

bool Tween::IsNested() const {
  const auto c = core();
  return c && c->nested;
}

// A loop of 2 seconds played 3 times gives 6. EffectiveLoops is negative for an endless tween,
// which must not be multiplied.
float Tween::Duration(bool includeLoops) const {
  const auto c = core();
  if (!c) return 0;
  if (!includeLoops) return static_cast<float>(c->LoopDuration());
  const int loops = c->EffectiveLoops();
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(c->LoopDuration() * loops);
}

float Tween::Elapsed(bool includeLoops) const {
  const auto c = core();
  if (!c) return 0;
  // Negative during the delay, when nothing has been played yet.
  const double played = std::max(c->elapsed - c->delay, 0.0);
  if (includeLoops) return static_cast<float>(played);
  const double length = c->LoopDuration();
  if (!(length > 0)) return 0;
  // CompletedLoops already counts the last loop here, so the subtraction below would give 0 for 3
  // loops of 2 seconds instead of 2.
  if (c->complete) return static_cast<float>(length);
  // With a delay of 1 and loops of 2 seconds, an elapsed time of 6 means 5 played and 1 second
  // into the third loop.
  return static_cast<float>(played - length * c->CompletedLoops());
}

int Tween::CompletedLoops() const {
  const auto c = core();
  return c ? c->CompletedLoops() : 0;
}

float Tween::Delay() const {
  const auto c = core();
  return c ? c->delay : 0;
}

TweenId Tween::id() const {
  const auto c = core();
  return c ? c->id : TweenId();
}

Tween& Tween::SetEase(Ease ease) {
  if (const auto c = core()) {
    c->ease = ease;
    // Eased prefers a curve over the ease, so an old curve would hide the new setting.
    c->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  // The core gets a curve object of its own, so the caller's may go out of scope.
  if (const auto c = core()) c->curve = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (const auto c = core()) c->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (const auto c = core()) {
    // Any negative count becomes -1, so -5 is endless as well.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetId(const TweenId& id) {
  if (const auto c = core()) c->id = id;
  return *this;
}

Tween& Tween::SetTarget(const TweenTarget& target) {
  if (const auto c = core()) c->target = target;
  return *this;
}

Tween& Tween::SetLink(const Object* owner) {
  // Keeps the lifeline and not the object pointer; OwnerAlive reads its flag. A null owner removes
  // an earlier link.
  if (const auto c = core()) c->link = owner ? owner->lifeline() : nullptr;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (const auto c = core()) c->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (const auto c = core()) c->relative = relative;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (const auto c = core()) c->autoKill = autoKill;
  return *this;
}

Tween& Tween::From(bool relative) {
  if (const auto c = core(); c && !c->MakeFrom(relative)) Debug::LogWarning("Tween::From: this tween has no values to swap");
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (const auto c = core()) c->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (const auto c = core()) c->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (const auto c = core()) c->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (const auto c = core()) c->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (const auto c = core()) c->onKill = std::move(callback);
  return *this;
}

// The gate of all controls; null means do nothing. A killed tween is passed over silently, a
// nested one with a warning. One with a dead owner is dropped, which does not fire OnKill. The
// returned pointer keeps the core alive while callbacks run.
std::shared_ptr<detail::TweenCore> Tween::Controllable(const char* operation) const {
  auto c = core();
  if (!c || !c->active) return nullptr;
  if (c->nested) {
    Debug::LogWarning(std::string("Tween::") + operation + ": a tween inside a sequence is controlled by its sequence");
    return nullptr;
  }
  if (!c->OwnerAlive()) {
    c->Drop();
    return nullptr;
  }
  return c;
}

void Tween::Kill(bool complete) {
  if (const auto c = Controllable("Kill")) c->Kill(complete);
}

void Tween::Complete() {
  if (const auto c = Controllable("Complete")) {
    c->Complete();
    // Core Complete only moves to the end; Settle then kills the tween or stops it. An endless
    // tween is not complete, so both leave it alone.
    c->Settle();
  }
}

void Tween::Pause() {
  if (const auto c = Controllable("Pause")) c->playing = false;
}

void Tween::Play() {
  // A finished tween has nothing left to play; Restart, Rewind or Goto must move it back first.
  if (const auto c = Controllable("Play"); c && !c->complete) c->playing = true;
}

void Tween::TogglePause() {
  if (const auto c = Controllable("TogglePause"); c && !c->complete) c->playing = !c->playing;
}

void Tween::Restart(bool includeDelay) {
  const auto c = Controllable("Restart");
  if (!c) return;
  c->Rewind();
  c->playing = true;
  // Jumps over the delay: with a delay of 1 the tween continues from time 1.
  if (!includeDelay) c->MoveTo(c->delay);
}

void Tween::Rewind() {
  if (const auto c = Controllable("Rewind")) {
    c->Rewind();
    c->playing = false;
  }
}

void Tween::Goto(float seconds, bool andPlay) {
  const auto c = Controllable("Goto");
  if (!c) return;
  // Core time includes the delay: with a delay of 1, Goto(0.5) moves to 1.5.
  c->MoveTo(c->delay + std::max(seconds, 0.0f));
  c->playing = andPlay;
  // Comes after the playing flag is set, so that a tween sent to its end is stopped or killed even
  // with andPlay.
  c->Settle();
}

// --- Sequence ---

Sequence Sequence::Create() {
  auto core = std::make_shared<detail::SequenceCore>();
  TweenSystem* system = TweenSystem::Current();
  // Without a running system, or if it refuses the core, the caller gets an empty handle whose
  // methods do nothing.
  if (!system || !system->Add(core)) return Sequence();
  return Sequence(core);
}

std::shared_ptr<detail::SequenceCore> Sequence::Building(const char* operation) const {
  // The cast is valid because the constructor that takes a core is private and Create passes it a
  // SequenceCore.
  auto c = std::static_pointer_cast<detail::SequenceCore>(core());
  if (!c || !c->CanAdd(operation)) return nullptr;
  return c;
}

std::shared_ptr<detail::TweenCore> Sequence::Adoptable(const Tween& tween, const char* operation) const {
  auto child = tween.core();
  const char* problem = nullptr;
  if (!child || !child->active) problem = "the tween is not active";
  else if (child == core()) problem = "a sequence cannot hold itself";
  else if (child->nested) problem = "the tween is already in a sequence";
  else if (child->started || child->elapsed > 0) problem = "the tween has already started";
  if (!problem) return child;
  Debug::LogWarning(std::string("Sequence::") + operation + ": " + problem + "; nothing added");
  return nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
  // The sequence is checked first, so a closed sequence gives one warning and the tween stays
  // independent.
  if (const auto s = Building("Append"))
    if (auto child = Adoptable(tween, "Append")) s->Append(std::move(child));
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (const auto s = Building("Join"))
    if (auto child = Adoptable(tween, "Join")) s->Join(std::move(child));
  return *this;
}

// The core raises a negative time to 0.
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (const auto s = Building("Insert"))
    if (auto child = Adoptable(tween, "Insert")) s->Insert(atSeconds, std::move(child));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (const auto s = Building("AppendInterval")) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (const auto s = Building("PrependInterval")) s->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (const auto s = Building("AppendCallback")) s->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  // A callback has no state to check, so Adoptable is not needed; the core ignores an empty one.
  if (const auto s = Building("InsertCallback")) s->InsertCallback(atSeconds, std::move(callback));
  return *this;
}

}  // namespace engine
