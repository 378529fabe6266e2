#pragma once
// Walks the loaded scenes (then the objects kept across loads) and gathers
// the components of one type on active objects, parents before children.
// The output vector is cleared, not shrunk, so a per-frame caller reuses it.
// What a walk meets is only the components, not their enabled switches:
// callers test isActiveAndEnabled() themselves.

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

template <class T>
void CollectActiveComponents(std::vector<T*>& out) {
  out.clear();
  Engine* engine = Engine::TryGet();
  if (!engine) return;
  auto visit = [&out](auto& self, const GameObject& go) -> void {
    if (!go.activeSelf()) return;
    for (const auto& c : go.components())
      if (T* t = ComponentCast<T>(c.get()); t && !c->destroying()) out.push_back(t);
    for (const auto& child : go.children()) self(self, *child);
  };
  auto walk = [&](const Scene* scene) {
    if (!scene) return;
    for (const auto& root : scene->roots()) visit(visit, *root);
  };
  SceneManager& scenes = engine->scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i) walk(scenes.GetSceneAt(i));
  walk(scenes.persistentScene());
}

// The same list kept across frames: walked again only when the engine's
// hierarchy version has moved since `version` (0: never walked).
template <class T>
void CollectActiveComponents(std::vector<T*>& out, std::uint64_t& version) {
  Engine* engine = Engine::TryGet();
  if (engine && version == engine->hierarchyVersion()) return;
  CollectActiveComponents(out);
  version = engine ? engine->hierarchyVersion() : 0;
}

}  // namespace engine
