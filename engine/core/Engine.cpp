/*
 * Runs an engine from construction to shutdown and drives its frames. Enabled behaviours sit in
 * one list that RunUpdates walks by index, while starts, awakes and destroys are queued apart and
 * drained at fixed points. Each drain swaps its queue out first, so work queued by a callback
 * lands in a fresh list instead of changing the one being walked. The queues hold Refs, tested for
 * null before use; the update list holds raw pointers, which OnBehaviourDisabled has to blank.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {
Engine* current = nullptr;

// Each engine's hierarchy versions start in a range of their own.
std::uint64_t FirstHierarchyVersion() {
  // The first engine starts at 1 << 32 = 4294967296 and the second at 2 << 32 = 8589934592, so one
  // engine would need 2^32 changes to reach the next one's range.
  static std::atomic<std::uint64_t> engines{0};
  return (engines.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
}

// Start and destroy passes that schedule more of the same are bounded so a
// component that re-creates itself every Start cannot hang a frame.
constexpr int kMaxCascade = 16;

const char* PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "Input";
    case FramePhase::Tweens: return "Tween update";
    case FramePhase::Render: return "Render";
  }
  return "Frame system";
}
}  // namespace

Engine::Engine(EngineOptions options)
    : clock_(options.clock ? std::move(options.clock) : std::make_unique<SteadyClock>()),
      startTime_(clock_->Now()),
      dataFolder_(std::move(options.dataFolder)),
      prefs_(std::make_unique<PrefsStore>()),
      hierarchyVersion_(FirstHierarchyVersion()),
      previous_(current) {
  current = this;
  app_.headless = options.headless;
  random_.Seed(options.seed ? *options.seed : static_cast<std::uint32_t>(startTime_ * 1000003.0));
  if (!dataFolder_ && !options.dataPath.empty()) {
    DataFolder::Opened opened = DataFolder::Open(options.dataPath);
    if (!opened.folder)
      Debug::LogError("Engine: the data folder '" + options.dataPath.string() + "' is not usable (" + opened.reason +
                      "); keeping preferences in memory only");
    dataFolder_ = std::move(opened.folder);
  }
  app_.persistentDataPath = dataFolder_ ? dataFolder_->path() : options.dataPath;
  if (dataFolder_) prefs_->Open(dataFolder_->path() / "prefs.db");
}

// Shutdown comes first so that callbacks asking for Engine::Get still find this engine. Nested
// engines must go in reverse order of creation, or current would be set back to the wrong one.
Engine::~Engine() {
  Shutdown();
  current = previous_;
}

Engine& Engine::Get() {
  if (!current) {
    Debug::LogError("No engine context exists: create an engine::Engine first");
    std::abort();
  }
  return *current;
}

Engine* Engine::TryGet() { return current; }

void Engine::Frame(double unscaledDelta) {
  if (shutDown_) return;
  time_.Advance(unscaledDelta);
  const std::uint64_t frame = time_.frameCount;
  scenes_.ProcessPending(frame);
  RunStarts();
  RunSystems(FramePhase::Input);
  RunUpdates(false);
  routines_.StepMain(frame, time_.time, RealtimeSinceStartup());
  if (physicsStep_) SafeCall(nullptr, "Physics step", [this] { physicsStep_->Step(); });
  RunUpdates(true);
  RunSystems(FramePhase::Tweens);
  RunSystems(FramePhase::Render);
  routines_.StepEndOfFrame(frame, time_.time, RealtimeSinceStartup());
  RunDestroys();
}

// Behaviours enabled by a Start join the new queue and start in the next pass of the same frame,
// before their first Update. After 16 passes, what is left waits for the next frame.
void Engine::RunStarts() {
  for (int pass = 0; pass < kMaxCascade && !pendingStarts_.empty(); ++pass) {
    std::vector<Ref<Behaviour>> starting;
    starting.swap(pendingStarts_);
    for (const Ref<Behaviour>& ref : starting) {
      Behaviour* b = ref.get();
      if (!b) continue;
      // Cleared before the enabled test, so that a behaviour skipped here can be queued again by
      // OnBehaviourEnabled.
      b->startPending_ = false;
      // A behaviour switched off before its first frame starts when next enabled.
      if (b->started_ || !b->lifecycleEnabled_) continue;
      // Set before the call, so a Start that switches its own behaviour off and on does not queue
      // a second one.
      b->started_ = true;
      SafeCall(b, "Start", [b] { b->Start(); });
    }
  }
}

void Engine::RunUpdates(bool late) {
  ++iterating_;
  // The count is taken once, so behaviours enabled during the pass wait for the next one. Those
  // disabled leave a null slot: if the first of [a, b, c] disables b, the list becomes [a, null,
  // c] and c is still met at index 2; compaction then moves it to slot 1.
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->started_) continue;
    if (late) {
      SafeCall(b, "LateUpdate", [b] { b->LateUpdate(); });
    } else {
      SafeCall(b, "Update", [b] { b->Update(); });
    }
  }
  --iterating_;
  CompactBehaviours();
}

void Engine::RunSystems(FramePhase phase) {
  // A copy, because a Tick may add or remove systems; one added here is not ticked in this pass.
  const auto systems = systems_;
  for (const auto& [p, system] : systems) {
    if (p != phase) continue;
    // A system removed by an earlier one in this pass is skipped.
    if (std::find(systems_.begin(), systems_.end(), std::make_pair(p, system)) == systems_.end()) continue;
    SafeCall(nullptr, PhaseName(phase), [&] { system->Tick(phase); });
  }
}

void Engine::RunDestroys() {
  for (int pass = 0; pass < kMaxCascade && !pendingDestroys_.empty(); ++pass) {
    std::vector<Ref<Object>> doomed;
    doomed.swap(pendingDestroys_);
    for (const Ref<Object>& ref : doomed) {
      Object* o = ref.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyImmediate(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyImmediate(c);
      }
    }
  }
}

void Engine::CompactBehaviours() {
  if (iterating_ > 0) return;
  if (std::find(behaviours_.begin(), behaviours_.end(), nullptr) == behaviours_.end()) return;
  std::erase(behaviours_, nullptr);
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateSlot_ = static_cast<int>(i);
}

void Engine::AddSystem(FramePhase phase, FrameSystem* system) {
  if (system) systems_.emplace_back(phase, system);
}

void Engine::RemoveSystem(FrameSystem* system) {
  std::erase_if(systems_, [system](const auto& entry) { return entry.second == system; });
}

void Engine::SetApplicationPaused(bool paused) {
  if (app_.paused == paused) return;
  app_.paused = paused;
  // A snapshot, since a handler may enable, disable or destroy behaviours. One disabled by an
  // earlier handler is still told; one already destroyed is passed over.
  std::vector<Ref<Behaviour>> enabled(behaviours_.begin(), behaviours_.end());
  for (const Ref<Behaviour>& ref : enabled)
    if (Behaviour* b = ref.get()) SafeCall(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void Engine::SetApplicationFocused(bool focused) {
  if (app_.focused == focused) return;
  app_.focused = focused;
  std::vector<Ref<Behaviour>> enabled(behaviours_.begin(), behaviours_.end());
  for (const Ref<Behaviour>& ref : enabled)
    if (Behaviour* b = ref.get()) SafeCall(b, "OnApplicationFocus", [b, focused] { b->OnApplicationFocus(focused); });
  app_.focusChanged.Invoke(focused);
}

void Engine::Shutdown() {
  if (shutDown_) return;
  app_.quitting.Invoke();
  std::vector<Ref<Behaviour>> enabled(behaviours_.begin(), behaviours_.end());
  for (const Ref<Behaviour>& ref : enabled)
    if (Behaviour* b = ref.get()) SafeCall(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
  scenes_.UnloadEverything();
  // The flag is set and the queues are emptied only after the unload, so whatever its callbacks
  // scheduled is dropped rather than run.
  shutDown_ = true;
  routines_.Clear();
  pendingDestroys_.clear();
  pendingStarts_.clear();
  pendingAwakes_.clear();
  systems_.clear();
  physicsStep_ = nullptr;
}

void Engine::ScheduleDestroy(Object* object) {
  if (object) pendingDestroys_.emplace_back(object);
}

void Engine::EndBuild() {
  // With two nested scopes the depth goes 2, 1, 0 and only the last close goes on; a close at
  // depth 0 is ignored.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Ref<Component>> awaking;
  awaking.swap(pendingAwakes_);
  for (const Ref<Component>& ref : awaking) {
    Component* c = ref.get();
    if (c && c->gameObject()->activeInHierarchy()) c->gameObject()->RefreshComponent(c);
  }
}

void Engine::DeferAwake(Component* component) { pendingAwakes_.emplace_back(component); }

void Engine::OnBehaviourEnabled(Behaviour* behaviour) {
  if (behaviour->updateSlot_ < 0) {
    behaviour->updateSlot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(behaviour);
  }
  // startPending_ outlives a disable, so switching off and on before the first frame queues one
  // start, not two.
  if (!behaviour->started_ && !behaviour->startPending_) {
    behaviour->startPending_ = true;
    pendingStarts_.emplace_back(behaviour);
  }
}

void Engine::OnBehaviourDisabled(Behaviour* behaviour) {
  if (behaviour->updateSlot_ < 0) return;
  behaviours_[static_cast<std::size_t>(behaviour->updateSlot_)] = nullptr;
  behaviour->updateSlot_ = -1;
  CompactBehaviours();
}

}  // namespace engine
