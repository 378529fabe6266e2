#pragma once
// Scenes: sets of root objects, built by registered builder functions.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class Scene final : public Object {
 public:
  explicit Scene(std::string name, bool persistent = false) : Object(std::move(name)), persistent_(persistent) {}
  ~Scene() override;

  bool isLoaded() const { return loaded_; }
  // The scene that holds objects kept across loads.
  bool persistent() const { return persistent_; }
  std::size_t rootCount() const { return roots_.size(); }
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Transform;

  std::vector<std::unique_ptr<GameObject>> roots_;
  bool loaded_ = false;
  bool persistent_;
};

enum class LoadSceneMode { Single, Additive };

// A scene load running in the background. While activation is held back it
// stops at progress 0.9; once allowed, the scene is built and activated in
// the next frame.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  const std::string& sceneName() const { return sceneName_; }

  Event<AsyncOperation*> completed;

 private:
  friend class SceneManager;
  std::string sceneName_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  float progress_ = 0;
  bool allowActivation_ = true;
  bool done_ = false;
  std::uint64_t startFrame_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  void RegisterBuilder(const std::string& name, Builder builder);
  bool HasBuilder(const std::string& name) const;

  // Builds the scene at once. Single mode first unloads every loaded scene
  // (objects kept across loads stay). An unknown name logs an error and
  // returns null, leaving the loaded scenes as they are.
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  void UnloadScene(Scene* scene);

  Scene* activeScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByName(const std::string& name) const;
  Scene* persistentScene() const { return persistent_.get(); }
  // Where new root objects go: the scene being built, else the active one.
  Scene* creationScene() const;

  // Moves the root of `object` into the scene kept across loads.
  void DontDestroyOnLoad(GameObject* object);

  // Every scene searched by object lookups: the loaded ones, then the kept one.
  std::vector<Scene*> SearchOrder() const;

  Event<Scene*, LoadSceneMode> sceneLoaded;
  Event<Scene*> sceneUnloaded;
  // (previous, next) whenever the active scene changes: SetActiveScene, a
  // load that makes its scene the active one (once, after the build and
  // before sceneLoaded), and the unload of the active scene (before
  // sceneUnloaded; previous is that scene, no longer loaded, valid only
  // during the call). A single-mode load reports previous as null: the
  // scenes it unloaded are gone by then. next is null when no scene is left.
  Event<Scene*, Scene*> activeSceneChanged;

  // Engine side.
  void ProcessPending(std::uint64_t frame);
  void UnloadEverything();

 private:
  Scene* Build(const std::string& name, LoadSceneMode mode);
  void Unload(Scene* scene, bool announceActiveChange);
  void DestroySceneObjects(Scene& scene);

  std::map<std::string, Builder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
};

}  // namespace engine
