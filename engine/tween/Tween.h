#pragma once
// Tween and Sequence: handles to running tweens. A handle is weak: once the
// tween is killed (or has completed and killed itself) every call on it does
// nothing and the queries answer "not active". Setters return the handle so
// they chain:
//
//   tweens::LocalMove(transform, {0, 0, 0}, 0.45f).SetEase(Ease::OutBack).SetId(this).OnComplete(done);
//
// Tweens start playing at once and advance from the frame after the one that
// made them, by scaled time unless SetUpdate(true) asks for unscaled time.
// Settings that shape the run (delay, loops, ease, relative, From) belong
// before the first frame; callbacks may be set at any time.

#include <functional>
#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Tween {
 public:
  Tween() = default;  // a handle to nothing
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Alive: not yet killed.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsNested() const;
  // One loop, or every loop (infinity when endless); the delay not included.
  float Duration(bool includeLoops = true) const;
  // Time played since the delay ended, in the current loop or in all of them.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  float Delay() const;
  TweenId id() const;

  Tween& SetEase(Ease ease);
  // The curve maps progress 0..1 to eased progress; it replaces the ease.
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // loops -1 is endless; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetId(const TweenId& id);
  Tween& SetTarget(const TweenTarget& target);
  // The tween dies with this object as well (for lambdas that reach it).
  Tween& SetLink(const Object* owner);
  // true: unscaled time, which runs on while the time scale is 0.
  Tween& SetUpdate(bool unscaled);
  // The end value is added to the start value.
  Tween& SetRelative(bool relative = true);
  Tween& SetAutoKill(bool autoKill);
  // The end value given becomes the start, shown at once; the tween runs to
  // the current value. With relative, the start is current + given.
  Tween& From(bool relative = false);

  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // Controls; a tween inside a sequence is controlled through its sequence.
  void Kill(bool complete = false);
  // To the end with every callback; then killed unless auto-kill is off.
  // Endless tweens cannot complete and are left alone.
  void Complete();
  void Pause();
  void Play();
  void TogglePause();
  // Back to the start values and playing again.
  void Restart(bool includeDelay = true);
  // Back to the start values, paused.
  void Rewind();
  // To `seconds` after the delay (across loops), firing what it crosses.
  void Goto(float seconds, bool andPlay = false);

  std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

  friend bool operator==(const Tween& a, const Tween& b) { return a.core() == b.core(); }

 protected:
  std::shared_ptr<detail::TweenCore> Controllable(const char* operation) const;

  std::weak_ptr<detail::TweenCore> core_;
};

class Sequence : public Tween {
 public:
  Sequence() = default;
  // A new, empty sequence, playing (it starts in the next frame).
  static Sequence Create();

  // Each adds a tween that has not started, is in no other sequence and is
  // not this one; the sequence takes it over. Items can only be added before
  // the sequence's first frame.
  Sequence& Append(const Tween& tween);
  // At the start time of the item added last.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Moves everything added so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
  std::shared_ptr<detail::SequenceCore> Building(const char* operation) const;
  std::shared_ptr<detail::TweenCore> Adoptable(const Tween& tween, const char* operation) const;
};

}  // namespace engine
