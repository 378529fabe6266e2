#pragma once
// Hierarchy operations on scene objects: finding components around a
// component, clearing children, resetting a local pose, walking, naming and
// creating children, and setting a colour's alpha. Walks follow the
// engine's child order.

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace TarsinExtra::ObjectExtensions {

enum class GetDir { Self = 0, Child = 1, Parent = 2 };

// Anything with a colour: sprite renderers (color() and SetColor) and
// user-interface graphics (a `color` field).
template <class T>
concept TintableByMethods = requires(T& graphic, engine::Color color) {
  { graphic.color() } -> std::convertible_to<engine::Color>;
  graphic.SetColor(color);
};
template <class T>
concept TintableByField = requires(T& graphic) {
  { graphic.color } -> std::convertible_to<engine::Color&>;
};
template <class T>
concept Tintable = TintableByMethods<T> || TintableByField<T>;

// The first active T in the loaded scenes / all of them.
template <class T>
void AutoFind(const engine::Component* /*c*/, T*& target) {
  target = engine::FindObjectOfType<T>();
}
template <class T>
void AutoFind(const engine::Component* /*c*/, std::vector<T*>& targets) {
  targets = engine::FindObjectsOfType<T>();
}

// Self: the T on c's object; Child: the first in c's object and its
// descendants (switched-off ones only with inactiveChild); Parent: the first
// in c's object and its ancestors.
template <class T>
void AutoGet(const engine::Component* c, T*& target, GetDir dir = GetDir::Self, bool inactiveChild = false) {
  target = nullptr;
  if (!c) return;
  switch (dir) {
    case GetDir::Self:
      target = c->GetComponent<T>();
      break;
    case GetDir::Child:
      target = c->GetComponentInChildren<T>(inactiveChild);
      break;
    case GetDir::Parent:
      target = c->GetComponentInParent<T>();
      break;
  }
}
template <class T>
std::vector<T*> AutoGet(const engine::Component* c, GetDir dir = GetDir::Self, bool inactiveChild = false) {
  std::vector<T*> found;
  if (!c) return found;
  switch (dir) {
    case GetDir::Self:
      found = c->GetComponents<T>();
      break;
    case GetDir::Child:
      found = c->GetComponentsInChildren<T>(inactiveChild);
      break;
    case GetDir::Parent:
      for (const engine::GameObject* go = c->gameObject(); go; go = go->parent()) {
        if (!go->activeInHierarchy()) continue;
        for (T* t : go->GetComponents<T>()) found.push_back(t);
      }
      break;
  }
  return found;
}

// Destroys the objects of t's direct children that satisfy pred (all when
// there is none), from the last child to the first: at once with
// `immediate`, else at the end of the frame. `asset` only matters to the
// authoring tools.
void ClearChildren(engine::Transform* t, bool immediate = false, bool asset = false,
                   const std::function<bool(engine::Transform*)>& pred = {});

// Destroys the object of every active T in t's object and its descendants
// (t's own object too when it has one), from the last found to the first.
template <class T>
void ClearChildrenOfType(engine::Transform* t, bool immediate = false, bool /*asset*/ = false) {
  if (!t) return;
  std::vector<engine::Ref<engine::GameObject>> objects;
  for (T* found : t->GetComponentsInChildren<T>()) objects.emplace_back(found->gameObject());
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    // An object can hold two Ts, or already be gone with its parent.
    engine::GameObject* go = it->get();
    if (!go) continue;
    if (immediate) {
      engine::DestroyImmediate(go);
    } else {
      engine::Destroy(go);
    }
  }
}

// Local position 0, rotation angles 0, scale 1.
void ResetToIdentity(engine::Transform* t);

// action on parent and each descendant, depth first in child order, each
// object before its children when parentFirst, after them otherwise.
void DoDeep(engine::Transform* parent, const std::function<void(engine::Transform*)>& action, bool parentFirst = true);

// The render layer of the object and all its descendants.
void SetLayer(engine::GameObject* object, int layer);

// The child lookup by name or path on parent; failing that, FindDeep on
// each child in order; null when absent.
engine::Transform* FindDeep(engine::Transform* parent, std::string_view name);

// The names from root's child down to target joined by "/", preceded by
// root's name with includeRoot ("" or root's name when target is root);
// none unless target is root or below it.
std::optional<std::string> GetPathFrom(const engine::Transform* target, const engine::Transform* root,
                                       bool includeRoot = false);

// The child of that name, or a new empty one with an identity local pose.
engine::Transform* GetOrCreateChildTransform(engine::Transform* parent, const std::string& name);
engine::Transform* GetOrCreateChildTransform(const engine::Component* parent, const std::string& name);

// t and every descendant to its path: t to its own name with appendRoot,
// else to ""; every other object to its parent's path, the separator (when
// that path is not empty) and its name.
std::unordered_map<const engine::Transform*, std::string> GetChildPathDictionary(const engine::Transform* t,
                                                                                 std::string_view separator = "/",
                                                                                 bool appendRoot = false);

// The colour's alpha set to a; red, green and blue kept.
template <Tintable T>
void SetAlpha(T* graphic, float a) {
  if (!graphic) return;
  if constexpr (TintableByMethods<T>) {
    engine::Color color = graphic->color();
    color.a = a;
    graphic->SetColor(color);
  } else {
    graphic->color.a = a;
  }
}

// Authoring-tool guide lines: nothing in the running game.
template <class TCamera>
void DrawGizmosFrustum(const TCamera* /*camera*/) {}

}  // namespace TarsinExtra::ObjectExtensions
