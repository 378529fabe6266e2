/*
 * Runs routines owned by behaviours, one step at a time. Start runs the first step at once; later
 * ones come from StepMain or, for end-of-frame waits, from StepEndOfFrame. While a step is in
 * progress stepping_ is above zero and entries are only marked dead; Compact erases them once the
 * outermost pass ends, so a routine may start or stop others, or itself, without freeing an entry
 * in use.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
  Engine* engine = Engine::TryGet();
  return valid() && engine && engine->routines().IsRunning(id_);
}

RoutineHandle RoutineRunner::Start(Behaviour* owner, std::unique_ptr<Routine> routine) {
  if (!owner || !routine) return {};
  if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy() || owner->destroying()) {
    Debug::LogWarning("A routine cannot start on '" + owner->name() + "': its object is not active", owner);
    return {};
  }
  const TimeState& t = Engine::Get().timeState();
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->routine = std::move(routine);
  // The entry lives behind its own pointer, so this reference holds even if the first step starts
  // more routines and entries_ reallocates.
  Entry& placed = *entry;
  entries_.push_back(std::move(entry));
  const RoutineHandle handle(placed.id);
  ++stepping_;
  Advance(placed, t.frameCount, t.time, Engine::Get().RealtimeSinceStartup());
  --stepping_;
  if (stepping_ == 0) Compact();
  return handle;
}

// A routine that stops itself still completes its current step; the mark only prevents the next
// one.
void RoutineRunner::Stop(const RoutineHandle& handle) {
  for (auto& e : entries_)
    if (e->id == handle.id()) e->dead = true;
  if (stepping_ == 0) Compact();
}

void RoutineRunner::StopAllOwnedBy(const Behaviour* owner) {
  // Entries whose owner is already gone are dropped in the same sweep.
  for (auto& e : entries_)
    if (e->owner.get() == owner || !e->owner) e->dead = true;
  if (stepping_ == 0) Compact();
}

bool RoutineRunner::IsRunning(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const auto& e) { return e->id == id && !e->dead && e->owner; });
}

void RoutineRunner::Advance(Entry& entry, std::uint64_t frame, double scaledTime, double realTime) {
  try {
    WaitInstruction next = entry.routine->Step();
    if (next.kind() == WaitInstruction::Kind::Finish) {
      entry.dead = true;
      return;
    }
    entry.wait = std::move(next);
    entry.yieldFrame = frame;
    // The start is taken from the same clock that Ready later compares with, so a realtime wait
    // ignores time scaling.
    entry.waitStart = entry.wait.kind() == WaitInstruction::Kind::RealtimeSeconds ? realTime : scaledTime;
  } catch (const std::exception& e) {
    entry.dead = true;
    Behaviour* owner = entry.owner.get();
    Debug::LogError(std::string("A routine failed and was stopped: ") + e.what(), owner);
  } catch (...) {
    entry.dead = true;
    Debug::LogError("A routine failed and was stopped", entry.owner.get());
  }
}

bool RoutineRunner::Ready(const Entry& entry, std::uint64_t frame, double scaledTime, double realTime) const {
  using Kind = WaitInstruction::Kind;
  const WaitInstruction& w = entry.wait;
  if (w.kind() == Kind::EndOfFrame) return false;
  // A routine rests at least until the next frame: one that yields in frame 7 is not ready before
  // frame 8, even with a wait of 0 seconds.
  if (entry.yieldFrame >= frame) return false;
  switch (w.kind()) {
    case Kind::NextFrame: return true;
    // A wait of 2 seconds begun at 10.0 ends in the first frame whose time is 12.0 or more.
    case Kind::Seconds: return scaledTime - entry.waitStart >= w.seconds();
    case Kind::RealtimeSeconds: return realTime - entry.waitStart >= w.seconds();
    // A missing condition counts as met.
    case Kind::Until: return !w.condition() || w.condition()();
    default: return false;
  }
}

void RoutineRunner::StepMain(std::uint64_t frame, double scaledTime, double realTime) {
  ++stepping_;
  // The count is fixed beforehand because routines started during the pass have already had their
  // first step in Start. Indexes stay valid, since nothing is erased while stepping_ is above
  // zero.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    if (!e.owner) {
      e.dead = true;
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(e, frame, scaledTime, realTime);
    } catch (const std::exception& ex) {
      e.dead = true;
      Debug::LogError(std::string("A routine's wait condition failed and the routine was stopped: ") + ex.what(),
                      e.owner.get());
      continue;
    }
    if (ready) Advance(e, frame, scaledTime, realTime);
  }
  --stepping_;
  if (stepping_ == 0) Compact();
}

void RoutineRunner::StepEndOfFrame(std::uint64_t frame, double scaledTime, double realTime) {
  ++stepping_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    // There is no frame test here, so a wait begun in StepMain ends in the same frame. One that
    // yields for the end of frame again waits for the next call, as each entry is visited once.
    if (e.dead || e.wait.kind() != WaitInstruction::Kind::EndOfFrame) continue;
    if (!e.owner) {
      e.dead = true;
      continue;
    }
    Advance(e, frame, scaledTime, realTime);
  }
  --stepping_;
  if (stepping_ == 0) Compact();
}

std::size_t RoutineRunner::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead && e->owner; }));
}

// During a step the entries are only marked, because the running routine is one of them.
void RoutineRunner::Clear() {
  if (stepping_ == 0) {
    entries_.clear();
  } else {
    for (auto& e : entries_) e->dead = true;
  }
}

void RoutineRunner::Compact() {
  std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

}  // namespace engine
