/*
 * Advances tweens through time. MoveTo is the centre: it takes an absolute time, delay included,
 * splits it into loop and position, renders through virtual hooks and then fires callbacks.
 * Complete is a MoveTo to the end, and Settle kills or stops what has finished. A sequence uses
 * the same path: its Render maps its position to child times and calls the children's MoveTo, so
 * sequences can nest. Elapsed time, loop, position and the complete flag describe one moment and
 * must change together.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine::detail {
namespace {
// A frame that crosses more loops than this (a tiny loop after a long
// frame) skips the rest unrendered rather than stalling the frame.
constexpr int kMaxLoopSteps = 64;
}  // namespace

int TweenCore::EffectiveLoops() const {
  // A loop without length counts once, even if endless was asked for, so such a tween finishes at
  // once.
  if (!(LoopDuration() > 0)) return 1;
  return loops < 0 ? -1 : std::max(loops, 1);
}

double TweenCore::Span() const {
  const int count = EffectiveLoops();
  if (count < 0) return std::numeric_limits<double>::infinity();
  // A delay of 1 and 3 loops of 2 seconds give 7.
  return delay + std::max(LoopDuration(), 0.0) * count;
}

// On completion loop_ stays at the last index, 2 for 3 loops, so the full count comes from
// EffectiveLoops.
int TweenCore::CompletedLoops() const { return complete ? EffectiveLoops() : loop_; }

bool TweenCore::OwnerAlive() const {
  return target.alive() && id.alive() && (!link || link->alive);
}

void TweenCore::MoveTo(double time, double outerIncrements) {
  if (!active) return;
  if (!OwnerAlive()) {
    Drop();
    return;
  }
  const double next = time >= 0 ? std::min(time, Span()) : 0.0;  // NaN counts as 0
  // An unstarted tween goes on even at time 0, or one without delay could not start there.
  if (next == elapsed && started) return;
  elapsed = next;

  if (next < delay) {
    // Moving back into the delay restores the start values, but only if the tween had moved on
    // from them.
    if (started && (loop_ != 0 || position_ > 0 || complete)) ShowStart();
    loop_ = 0;
    position_ = 0;
    complete = false;
    return;
  }
  if (!started) {
    started = true;
    // Start values are read when the delay has ended, so changes made during the delay count.
    Startup();
    Fire(onStart, "OnStart");
    if (!active) return;
  }

  const double length = LoopDuration();
  const int count = EffectiveLoops();
  const double t = next - delay;
  int toLoop = 0;
  double toPosition = 0;
  bool reachesEnd = false;
  if (!(length > 0)) {
    reachesEnd = true;
  } else if (count >= 0 && t >= length * count) {
    toLoop = count - 1;
    toPosition = length;
    reachesEnd = true;
  } else {
    const double whole = std::floor(t / length);
    toLoop = Mathf::SaturatingToInt(whole);
    toPosition = std::clamp(t - whole * length, 0.0, length);
  }

  const bool wasComplete = complete;
  int steps = 0;
  if (toLoop > loop_ || (toLoop == loop_ && toPosition >= position_)) {
    if (toLoop - loop_ > kMaxLoopSteps) {
      // Going from loop 3 to 1000 resumes at 936, so 64 loops are rendered and counted as steps.
      loop_ = toLoop - kMaxLoopSteps;
      position_ = 0;
      BeginLoop(loop_);
    }
    // Each crossed loop is rendered to its end before the next begins, so a sequence does not miss
    // items near the end. A callback fired on the way may kill the tween, hence the checks of
    // active.
    while (loop_ < toLoop) {
      Render(position_, length, loop_, outerIncrements);
      if (!active) return;
      ++steps;
      ++loop_;
      position_ = 0;
      BeginLoop(loop_);
      if (!active) return;
    }
    Render(position_, toPosition, loop_, outerIncrements);
    position_ = toPosition;
    if (reachesEnd && !complete) {
      complete = true;
      ++steps;
    }
  } else {
    // Going back to an earlier loop enters it at its end; the loops between are not rendered and
    // no steps are counted.
    const double from = toLoop == loop_ ? position_ : length;
    loop_ = toLoop;
    complete = false;
    Render(from, toPosition, loop_, outerIncrements);
    position_ = toPosition;
  }
  if (!active) return;

  // Callbacks run after the state is final, and each may kill the tween, which silences the rest.
  Fire(onUpdate, "OnUpdate");
  for (int i = 0; i < steps && active; ++i) Fire(onStepComplete, "OnStepComplete");
  // Fires once per arrival at the end, not on a later move that stays there.
  if (active && complete && !wasComplete) Fire(onComplete, "OnComplete");
}

void TweenCore::Rewind() {
  // The started flag is kept, so a replay uses the recorded start values and does not fire OnStart
  // again.
  if (started && OwnerAlive()) ShowStart();
  elapsed = 0;
  loop_ = 0;
  position_ = 0;
  complete = false;
}

// Unlike Rewind it shows nothing: Incremental loops go on from the values reached.
void TweenCore::ResetTimeline() {
  elapsed = 0;
  loop_ = 0;
  position_ = 0;
  complete = false;
}

void TweenCore::Complete() {
  if (!active || EffectiveLoops() < 0) return;
  MoveTo(Span());
}

void TweenCore::Kill(bool completeFirst) {
  if (!active || nested) return;
  if (completeFirst) Complete();
  // A callback fired by Complete may have killed the tween already; OnKill must not fire twice.
  if (!active) return;
  active = false;
  playing = false;
  Fire(onKill, "OnKill");
}

void TweenCore::Drop() {
  active = false;
  playing = false;
}

void TweenCore::Settle() {
  // A nested tween is left to its sequence, which may need it for another loop.
  if (!active || nested || !complete) return;
  if (autoKill) {
    Kill(false);
  } else {
    playing = false;
  }
}

float TweenCore::Eased(double position) const {
  const double length = LoopDuration();
  if (!(length > 0)) return 1.0f;
  const float progress = static_cast<float>(std::clamp(position / length, 0.0, 1.0));
  return curve ? curve->Evaluate(progress) : EvaluateEase(ease, progress);
}

double TweenCore::Increments(int loop, double outerIncrements) const {
  const int count = EffectiveLoops();
  double perOuterLoop = 1;  // how far one whole run of this tween moves its values
  // A child with 3 Incremental loops moves 3 changes per outer loop, so its loop 1 in outer loop 2
  // starts at 1 + 2 * 3 = 7. A Yoyo child with an even count ends where it began and adds 0.
  if (loopType == LoopType::Incremental) perOuterLoop = count;
  if (loopType == LoopType::Yoyo) perOuterLoop = count % 2;
  const double own = loopType == LoopType::Incremental ? loop : 0;
  return own + outerIncrements * perOuterLoop;
}

void TweenCore::Fire(std::function<void()>& callback, const char* hook) {
  if (!callback || !OwnerAlive()) return;
  // The callback runs from a local so that it may replace itself.
  std::function<void()> running = std::move(callback);
  // An exception is logged here, so one failing callback does not stop the other tweens of the
  // frame.
  try {
    running();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("A tween's ") + hook + " failed: " + e.what());
  } catch (...) {
    Debug::LogError(std::string("A tween's ") + hook + " failed");
  }
  if (!callback) callback = std::move(running);
}

// --- SequenceCore ---

bool SequenceCore::CanAdd(const char* operation) const {
  const char* problem = nullptr;
  if (!active) problem = "the sequence has been killed";
  else if (nested) problem = "the sequence is inside another sequence";
  else if (started || elapsed > 0) problem = "the sequence has already started";
  if (!problem) return true;
  Debug::LogWarning(std::string("Sequence::") + operation + ": " + problem + "; nothing added");
  return false;
}

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
  if (!tween) return;
  if (tween->loops < 0) {
    Debug::LogWarning("Sequence: an endless tween inside a sequence runs one loop");
    // An infinite span would make the sequence's duration infinite.
    tween->loops = 1;
  }
  tween->nested = true;
  at = std::max(at, 0.0);
  // The child's delay and loops are measured now; changing them later does not move the sequence's
  // end.
  duration_ = std::max(duration_, at + tween->Span());
  lastInsert_ = at;
  items_.push_back({at, std::move(tween), {}});
}

void SequenceCore::AppendInterval(double interval) {
  if (interval > 0) duration_ += interval;
}

void SequenceCore::PrependInterval(double interval) {
  if (!(interval > 0)) return;
  for (Item& item : items_) item.start += interval;
  duration_ += interval;
  lastInsert_ += interval;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  if (!callback) return;
  at = std::max(at, 0.0);
  duration_ = std::max(duration_, at);
  // A null tween marks the item as a callback.
  items_.push_back({at, nullptr, std::move(callback)});
}

void SequenceCore::Startup() {
  // Items with equal times keep the order they were added in, and RenderForward relies on the
  // sorting to stop early.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

double SequenceCore::Internal(double position, int loop) const {
  const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  // In a backward loop of 4 seconds, position 1 is internal time 3.
  const double x = backwards ? duration_ - position : position;
  if (ease == Ease::Linear && !curve) return x;
  return duration_ * Eased(x);
}

void SequenceCore::Render(double from, double to, int loop, double outerIncrements) {
  const double a = Internal(from, loop);
  const double b = Internal(to, loop);
  const double increments = Increments(loop, outerIncrements);
  const bool inclusive = !loopEntered_;
  loopEntered_ = true;
  // The mapped times decide the direction: a Yoyo loop, or an ease that overshoots, can run
  // backwards while the clock moves on.
  if (b >= a) {
    RenderForward(a, b, increments, inclusive);
  } else {
    RenderBackward(a, b, increments);
  }
}

void SequenceCore::RenderForward(double from, double to, double increments, bool inclusive) {
  for (std::size_t i = 0; i < items_.size() && active; ++i) {
    Item& item = items_[i];
    if (item.start > to) break;
    if (!item.tween) {
      // Frames cover (from, to], so a callback where two frames meet fires once; the first render
      // of a loop includes from, or a callback at 0 would be lost.
      if (inclusive ? item.start >= from : item.start > from) Fire(item.callback, "sequence callback");
      continue;
    }
    if (item.tween->complete || !item.tween->active) continue;
    item.tween->MoveTo(to - item.start, increments);
  }
}

void SequenceCore::RenderBackward(double from, double to, double increments) {
  // Later items are undone first, so that the earliest tween of a shared property has the last
  // word.
  for (std::size_t i = items_.size(); i-- > 0 && active;) {
    Item& item = items_[i];
    if (!item.tween) {
      // The mirror of the forward range: going from 3 to 1 fires a callback at 1 but not one at 3.
      if (to <= item.start && item.start < from) Fire(item.callback, "sequence callback");
      continue;
    }
    if (item.tween->elapsed <= 0 || !item.tween->active) continue;
    item.tween->MoveTo(std::max(0.0, to - item.start), increments);
  }
}

void SequenceCore::ShowStart() {
  for (std::size_t i = items_.size(); i-- > 0;)
    if (items_[i].tween) items_[i].tween->Rewind();
  loopEntered_ = false;
}

// Yoyo needs no reset, since the next loop turns back from where the children stand. loopEntered_
// then stays true, so a callback at the turning point does not fire twice.
void SequenceCore::BeginLoop(int /*loop*/) {
  if (loopType == LoopType::Restart) {
    ShowStart();
  } else if (loopType == LoopType::Incremental) {
    for (Item& item : items_)
      if (item.tween) item.tween->ResetTimeline();
    loopEntered_ = false;
  }
}

}  // namespace engine::detail
