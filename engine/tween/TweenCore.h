#pragma once
// Inside the tween library: the timeline every tween and sequence shares.
// Game code holds Tween handles (Tween.h), never these.
//
// A tween's time runs from 0 (its creation) through its delay and then its
// loops. MoveTo(time) takes it to any point of that span, forwards or back:
// it renders what was crossed (a sequence updates its items in order of
// their start time) and fires the callbacks in a fixed order: OnStart when
// the delay has passed, then OnUpdate, OnStepComplete once per loop
// finished, OnComplete, and OnKill when it is killed. A tween whose target,
// id or link object has been destroyed neither renders nor calls back.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop runs backwards
  Incremental,  // each loop goes on from where the last one ended
};

namespace detail {

class TweenCore {
 public:
  explicit TweenCore(Ease defaultEase) : ease(defaultEase) {}
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings.
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease;
  std::shared_ptr<const AnimationCurve> curve;  // replaces the ease when set
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  TweenId id;
  TweenTarget target;
  std::shared_ptr<Lifeline> link;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  bool active = true;   // false once killed
  bool playing = true;
  bool nested = false;  // owned and driven by a sequence
  bool started = false; // the delay has passed and the start values are taken
  bool complete = false;
  std::uint64_t createdFrame = 0;
  double elapsed = 0;   // since creation, the delay included

  virtual double LoopDuration() const = 0;
  virtual bool isSequence() const { return false; }
  // Turns a tween of values into a From tween; false where that means nothing.
  virtual bool MakeFrom(bool /*fromRelative*/) { return false; }

  // -1 for endless; a tween without duration runs one loop, even when endless.
  int EffectiveLoops() const;
  // Delay plus every loop; infinity for endless tweens.
  double Span() const;
  int CompletedLoops() const;
  bool OwnerAlive() const;

  void MoveTo(double time, double outerIncrements = 0);
  // Back to the beginning with the start values shown and no callbacks.
  void Rewind();
  // Back to the beginning without showing anything: the next loop of an
  // incremental sequence goes on from the values where this one ended.
  void ResetTimeline();
  // To the end, with every callback on the way; endless tweens stay as they are.
  void Complete();
  // Killing a nested tween is up to its sequence. OnKill runs unless the
  // owner is gone.
  void Kill(bool completeFirst);
  // Gone with its owner: no callback at all.
  void Drop();
  // After a top-level tween was moved: one that reached its end is killed,
  // or only stopped when auto-kill is off.
  void Settle();

 protected:
  // Takes the start values; runs once, when the delay has passed.
  virtual void Startup() = 0;
  // Shows the state at `to` within loop `loop`, coming from `from`.
  virtual void Render(double from, double to, int loop, double outerIncrements) = 0;
  // The start values again, silently.
  virtual void ShowStart() = 0;
  // A new loop begins after a loop boundary was crossed forwards.
  virtual void BeginLoop(int /*loop*/) {}

  // The eased progress of a position within a loop.
  float Eased(double position) const;
  // Loops of the enclosing sequences that count as increments here.
  double Increments(int loop, double outerIncrements) const;
  void Fire(std::function<void()>& callback, const char* hook);

 private:
  int loop_ = 0;          // the loop the tween is in
  double position_ = 0;   // within that loop, [0, LoopDuration()]
};

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() : TweenCore(Ease::Linear) {}

  double LoopDuration() const override { return duration_; }
  bool isSequence() const override { return true; }

  // Items are added before the sequence first runs; each refusal is logged.
  bool CanAdd(const char* operation) const;
  void Insert(double at, std::shared_ptr<TweenCore> tween);
  void Append(std::shared_ptr<TweenCore> tween) { Insert(duration_, std::move(tween)); }
  void Join(std::shared_ptr<TweenCore> tween) { Insert(lastInsert_, std::move(tween)); }
  void AppendInterval(double interval);
  void PrependInterval(double interval);
  void InsertCallback(double at, std::function<void()> callback);
  void AppendCallback(std::function<void()> callback) { InsertCallback(duration_, std::move(callback)); }

 protected:
  void Startup() override;
  void Render(double from, double to, int loop, double outerIncrements) override;
  void ShowStart() override;
  void BeginLoop(int loop) override;

 private:
  struct Item {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
  };

  double Internal(double position, int loop) const;
  void RenderForward(double from, double to, double increments, bool inclusive);
  void RenderBackward(double from, double to, double increments);

  std::vector<Item> items_;
  double duration_ = 0;
  double lastInsert_ = 0;
  bool loopEntered_ = false;  // a callback at the loop's start has had its chance
};

}  // namespace detail
}  // namespace engine
