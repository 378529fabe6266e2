/*
 * Loads and unloads scenes, tracks which one is active and announces changes through events.
 * Immediate and deferred loads both end in Build, which lists the scene, runs its builder and then
 * raises the events; unloads end in Unload, which destroys the objects before it drops the scene.
 * The persistent scene is owned apart from scenes_, so a single-mode load leaves it alone.
 * Builders and listeners may call back into the manager, which is why several steps copy or look
 * up shared state again around such calls.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(roots_.size());
  for (const auto& r : roots_) roots.push_back(r.get());
  return roots;
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
  persistent_->loaded_ = true;
  // There is always a scene to put objects in, as at start-up before any load.
  scenes_.push_back(std::make_unique<Scene>("Untitled"));
  scenes_.back()->loaded_ = true;
  active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::HasBuilder(const std::string& name) const { return builders_.count(name) > 0; }

// The scene being built comes first, so objects made by the builder of an additive load land in it
// although another scene is active.
Scene* SceneManager::creationScene() const {
  if (building_) return building_;
  if (active_) return active_;
  return persistent_.get();
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!HasBuilder(name)) {
    Debug::LogError("Scene '" + name + "' cannot be loaded: no such scene is registered");
    return nullptr;
  }
  return Build(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!HasBuilder(name)) {
    Debug::LogError("Scene '" + name + "' cannot be loaded: no such scene is registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  op->mode_ = mode;
  // ProcessPending compares against this frame, so a request made in frame 10 is built in frame 11
  // at the earliest.
  op->startFrame_ = Engine::Get().timeState().frameCount;
  pending_.push_back(op);
  return op;
}

void SceneManager::ProcessPending(std::uint64_t frame) {
  if (pending_.empty()) return;
  // Iterates over a copy because a builder or a completed handler may queue another load, which
  // would invalidate iterators into pending_.
  std::vector<std::shared_ptr<AsyncOperation>> pending = pending_;
  for (const auto& op : pending) {
    if (op->done_ || frame <= op->startFrame_) continue;
    op->progress_ = 0.9f;
    // A held-back load stays in pending_ and is tried again on the next call.
    if (!op->allowActivation_) continue;
    Build(op->sceneName_, op->mode_);
    op->progress_ = 1;
    op->done_ = true;
    op->completed.Invoke(op.get());
  }
  std::erase_if(pending_, [](const auto& op) { return op->done_; });
}

Scene* SceneManager::Build(const std::string& name, LoadSceneMode mode) {
  Scene* previous = active_;
  if (mode == LoadSceneMode::Single) {
    // One change is announced for the whole load, not one per scene unloaded.
    while (!scenes_.empty()) Unload(scenes_.front().get(), false);
    previous = nullptr;  // unloaded above: a stale pointer could match the new scene
  }
  scenes_.push_back(std::make_unique<Scene>(name));
  Scene* scene = scenes_.back().get();
  scene->loaded_ = true;
  Engine::Get().HierarchyChanged();
  const bool becomesActive = mode == LoadSceneMode::Single || !active_;
  if (becomesActive) active_ = scene;

  Engine& engine = Engine::Get();
  // Saved and restored so that a load started inside a builder hands creation back to the outer
  // scene.
  Scene* outer = building_;
  building_ = scene;
  {
    BuildScope scope;
    // A std::exception ends the builder but not the load: the scene stays listed with whatever was
    // built, and the events below still go out.
    try {
      builders_.at(name)(*scene);
    } catch (const std::exception& e) {
      Debug::LogError("Scene '" + name + "' failed to build: " + e.what());
    }
    building_ = outer;
  }
  engine.timeState().levelLoadTime = engine.timeState().time;
  // The build may have unloaded the scene again or picked another active one.
  if (becomesActive && active_ == scene) activeSceneChanged.Invoke(previous, scene);
  sceneLoaded.Invoke(scene, mode);
  return scene;
}

void SceneManager::DestroySceneObjects(Scene& scene) {
  while (!scene.roots_.empty()) DestroyImmediate(scene.roots_.front().get());
}

void SceneManager::UnloadScene(Scene* scene) { Unload(scene, true); }

// A pointer that is not in scenes_, such as null or the persistent scene, is ignored.
void SceneManager::Unload(Scene* scene, bool announceActiveChange) {
  auto find = [&] { return std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; }); };
  if (find() == scenes_.end()) return;
  DestroySceneObjects(*scene);
  // Looked up again because destroying objects can run code that changes scenes_, even unloading
  // this same scene.
  auto it = find();
  if (it == scenes_.end()) return;
  // Ownership moves to a local, so the pointer passed to the events below stays valid until this
  // function returns.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  owned->loaded_ = false;
  if (Engine* engine = Engine::TryGet()) engine->HierarchyChanged();
  if (active_ == scene) {
    // The longest-loaded remaining scene takes over.
    active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    if (announceActiveChange) activeSceneChanged.Invoke(scene, active_);
  }
  sceneUnloaded.Invoke(scene);
}

// The persistent scene is not in scenes_ and so cannot become active. Choosing the scene that is
// already active returns true without an event.
bool SceneManager::SetActiveScene(Scene* scene) {
  for (const auto& s : scenes_)
    if (s.get() == scene) {
      Scene* previous = active_;
      active_ = scene;
      if (previous != scene) activeSceneChanged.Invoke(previous, scene);
      return true;
    }
  return false;
}

Scene* SceneManager::GetSceneAt(int index) const {
  return index >= 0 && index < sceneCount() ? scenes_[static_cast<std::size_t>(index)].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  GameObject* root = object;
  while (root->parent()) root = root->parent();
  if (root->scene() == persistent_.get()) return;
  // Detach hands over ownership, so the object must reach the roots of the new scene or it would
  // be destroyed on return.
  std::unique_ptr<GameObject> owned = root->Detach();
  owned->SetSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(std::move(owned));
  if (Engine* engine = Engine::TryGet()) engine->HierarchyChanged();
}

std::vector<Scene*> SceneManager::SearchOrder() const {
  std::vector<Scene*> order;
  order.reserve(scenes_.size() + 1);
  for (const auto& s : scenes_) order.push_back(s.get());
  order.push_back(persistent_.get());
  return order;
}

// Pending loads are dropped first, then scenes go from last to first. The persistent scene loses
// its objects but itself remains.
void SceneManager::UnloadEverything() {
  pending_.clear();
  while (!scenes_.empty()) UnloadScene(scenes_.back().get());
  DestroySceneObjects(*persistent_);
}

}  // namespace engine
