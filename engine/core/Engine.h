#pragma once
// The engine context: scenes, time, routines, random, application state and
// preferences of one run. Exactly one is current at a time; tests make their
// own. One frame runs, in order: pending scene activations, Start, input, Update,
// routines, the physics step, LateUpdate, tweens, render, end-of-frame
// routines, then the deferred destroys.
//
// Everything else a run changes lives in its services, made on first use:
// fingers and their events, held keys, the current event system, the loaded
// assets and their roots, an installed preference store, tweens and audio.
// So a new engine starts clean whatever the one before it did, and the
// static calls of those modules (FingerInput, Keyboard, EventSystem::current,
// Resources, PlayerPrefs) read and change the current engine's services.

#include <filesystem>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class PrefsStore;

enum class FramePhase { Input, Tweens, Render };

// A module stepped once per frame in its phase (tweens, renderers).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void Tick(FramePhase phase) = 0;
};

// The contact and trigger pass, stepped once per frame after Update and the
// routines, before LateUpdate. The physics module installs it with its first
// collider, so a run without colliders pays one null test a frame.
class PhysicsStep {
 public:
  virtual ~PhysicsStep() = default;
  virtual void Step() = 0;
};

struct EngineOptions {
  std::unique_ptr<Clock> clock;            // a steady clock when null
  std::filesystem::path dataPath;          // empty: preferences kept in memory
  // The data folder, already opened and locked (DataFolder::Open), so that
  // the program can refuse to start when it cannot be had. When null and a
  // dataPath is given the engine opens it itself; if that fails it logs why
  // and keeps preferences in memory.
  std::unique_ptr<DataFolder> dataFolder;
  std::optional<std::uint32_t> seed;       // random seed; from the clock when empty
  bool headless = true;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* TryGet();

  SceneManager& scenes() { return scenes_; }
  RoutineRunner& routines() { return routines_; }
  TimeState& timeState() { return time_; }
  RandomGenerator& random() { return random_; }
  ApplicationState& application() { return app_; }
  PrefsStore& prefs() { return *prefs_; }
  // The locked data folder, or null when the run keeps nothing on disk.
  const DataFolder* dataFolder() const { return dataFolder_.get(); }
  const Clock& clock() const { return *clock_; }
  double RealtimeSinceStartup() const { return clock_->Now() - startTime_; }

  // Runs one frame of `unscaledDelta` seconds.
  void Frame(double unscaledDelta);

  void AddSystem(FramePhase phase, FrameSystem* system);
  void RemoveSystem(FrameSystem* system);
  // Null removes it.
  void SetPhysicsStep(PhysicsStep* step) { physicsStep_ = step; }

  // Modules that need one instance per engine (tweens, audio, UI) keep it
  // here; it lives as long as the engine.
  template <class T>
  T* FindService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  T& AddService(std::shared_ptr<T> service) {
    T& placed = *service;
    services_[std::type_index(typeid(T))] = std::move(service);
    return placed;
  }

  // Platform lifecycle: pause and focus reach every enabled behaviour.
  void SetApplicationPaused(bool paused);
  void SetApplicationFocused(bool focused);
  void RequestQuit() { app_.quitRequested = true; }
  bool quitRequested() const { return app_.quitRequested; }

  // Destroys every scene, kept objects included, with every OnDisable and
  // OnDestroy. Runs once; the destructor calls it.
  void Shutdown();

  // Lifecycle bookkeeping for GameObject and Behaviour.
  void ScheduleDestroy(Object* object);
  bool building() const { return buildDepth_ > 0; }
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  void DeferAwake(Component* component);
  void OnBehaviourEnabled(Behaviour* behaviour);
  void OnBehaviourDisabled(Behaviour* behaviour);

  // Moves on at every change that can alter which components a walk of the
  // loaded scenes meets, or their order: a component added or being
  // destroyed, an object switched on or off, moved in the hierarchy or
  // between scenes, a scene loaded or unloaded. Never the same value in two
  // engines, so a cache can key on it alone.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void HierarchyChanged() { ++hierarchyVersion_; }

 private:
  void RunStarts();
  void RunUpdates(bool late);
  void RunSystems(FramePhase phase);
  void RunDestroys();
  void CompactBehaviours();

  std::unique_ptr<Clock> clock_;
  double startTime_ = 0;
  TimeState time_;
  RandomGenerator random_;
  ApplicationState app_;
  std::unique_ptr<DataFolder> dataFolder_;  // before the store, so it is let go after it
  std::unique_ptr<PrefsStore> prefs_;
  RoutineRunner routines_;
  SceneManager scenes_;

  std::vector<Behaviour*> behaviours_;  // enabled ones, in enable order; null slots compacted
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<Ref<Component>> pendingAwakes_;
  std::vector<Ref<Object>> pendingDestroys_;
  std::vector<std::pair<FramePhase, FrameSystem*>> systems_;
  PhysicsStep* physicsStep_ = nullptr;
  std::uint64_t hierarchyVersion_;
  int buildDepth_ = 0;
  int iterating_ = 0;
  bool shutDown_ = false;
  Engine* previous_ = nullptr;
  // Last, so services go first, while the rest of the engine still stands.
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

// Objects are built inside a scope: Awake and OnEnable of everything created
// in it run when the outermost scope closes, after all fields are set.
class BuildScope {
 public:
  BuildScope() { Engine::Get().BeginBuild(); }
  ~BuildScope() { Engine::Get().EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

// Destroy is deferred to the end of the frame; DestroyImmediate acts at once.
// A transform cannot be destroyed apart from its object.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
void DontDestroyOnLoad(GameObject* object);

// The first component of type T on an active object across the loaded
// scenes (kept objects last), or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Scene* scene : Engine::Get().scenes().SearchOrder())
    for (const auto& root : scene->roots())
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> found;
  for (Scene* scene : Engine::Get().scenes().SearchOrder())
    for (const auto& root : scene->roots())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
  return found;
}

}  // namespace engine
