#pragma once
// Scene searches that also find switched-off objects, instantiation of
// object templates, and combined bounds of components.
//
// Bounds come from components that report world bounds: any component type
// with `engine::Bounds bounds() const` (renderers and colliders) satisfies
// BoundedComponent: GetRendererBounds, GetColliderBounds and
// GetCollider2DBounds are GetBounds of the renderers, the 3D colliders and
// the 2D colliders.

#include <algorithm>
#include <cmath>
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

namespace TarsinExtra {

template <class T>
concept BoundedComponent = requires(const T& component) {
  { component.bounds() } -> std::convertible_to<engine::Bounds>;
};

// An object template: a builder that makes the object under a parent.
template <class T>
using ObjectTemplate = std::function<T*(engine::Transform* parent)>;

class ObjectUtils {
 public:
  // The first T under the active scene's root objects, in root order, each
  // root searched with all its descendants (root first, then depth first),
  // switched-off objects included; null when none.
  template <class T>
  static T* GetSceneObjectOfType() {
    engine::Scene* scene = engine::Engine::Get().scenes().activeScene();
    if (!scene) return nullptr;
    for (const auto& root : scene->roots())
      if (T* found = root->template GetComponentInChildren<T>(true)) return found;
    return nullptr;
  }

  // Every T found that way, in the same order.
  template <class T>
  static std::vector<T*> GetSceneObjectsOfType() {
    std::vector<T*> found;
    engine::Scene* scene = engine::Engine::Get().scenes().activeScene();
    if (!scene) return found;
    for (const auto& root : scene->roots())
      for (T* t : root->template GetComponentsInChildren<T>(true)) found.push_back(t);
    return found;
  }

  // (object, "scene") for every active T in the loaded scenes when `scene`;
  // empty otherwise. Assets are not searched in the running game.
  template <class T>
  static std::vector<std::pair<T*, std::string>> GetObjectsOfType(bool scene = true, bool /*assets*/ = false) {
    std::vector<std::pair<T*, std::string>> found;
    if (!scene) return found;
    for (T* t : engine::FindObjectsOfType<T>()) found.emplace_back(t, "scene");
    return found;
  }

  // A copy of the template under parent, made inside a build scope so its
  // authored fields are set before Awake. The connect flag only matters to
  // the authoring tools.
  template <class T>
  static T* InstantiatePrefab(const ObjectTemplate<T>& objectTemplate, engine::Transform* parent = nullptr,
                              bool /*connect*/ = true) {
    if (!objectTemplate) return nullptr;
    engine::BuildScope scope;
    return objectTemplate(parent);
  }

  // The combined world box of the T components of the object and its
  // descendants. Unless includeInactive, switched-off objects and disabled
  // components are skipped. Each later box is enclosed, except that a box
  // of size zero is replaced by the next one. getBounds defaults to the
  // component's own bounds (the zero box for components without any).
  template <class T>
  static engine::Bounds GetBounds(engine::GameObject* object, bool includeInactive = false,
                                  const std::function<engine::Bounds(const T&)>& getBounds = {}) {
    engine::Bounds box;
    if (!object) return box;
    bool first = true;
    for (T* component : object->template GetComponentsInChildren<T>(includeInactive)) {
      if (!includeInactive && !IsSwitchedOn(*component)) continue;
      const engine::Bounds next = getBounds ? getBounds(*component) : OwnBounds(*component);
      if (first || box.size() == engine::Vector3::zero) {
        box = next;
      } else {
        box.Encapsulate(next);
      }
      first = false;
    }
    return box;
  }

  // GetBounds over the object's renderers.
  static engine::Bounds GetRendererBounds(engine::GameObject* object, bool includeInactive = false) {
    return GetBounds<engine::Renderer>(object, includeInactive);
  }
  // GetBounds over the object's 3D colliders.
  static engine::Bounds GetColliderBounds(engine::GameObject* object, bool includeInactive = false) {
    return GetBounds<engine::Collider>(object, includeInactive);
  }
  // GetBounds over the object's 2D colliders.
  static engine::Bounds GetCollider2DBounds(engine::GameObject* object, bool includeInactive = false) {
    return GetBounds<engine::Collider2D>(object, includeInactive);
  }

  // Copies mass, drag, angular drag, constraints, frozen rotation, gravity
  // use, the kinematic flag and the collision detection mode.
  static void CopyRigidbody(const engine::Rigidbody* from, engine::Rigidbody* to) {
    if (!from || !to || from == to) return;
    to->mass = from->mass;
    to->drag = from->drag;
    to->angularDrag = from->angularDrag;
    // Frozen rotation is part of the constraints: setting it again after them
    // would clear a single frozen rotation axis.
    to->constraints = from->constraints;
    to->useGravity = from->useGravity;
    to->isKinematic = from->isKinematic;
    to->collisionDetectionMode = from->collisionDetectionMode;
  }

  // The combined boxes of several objects: absent ones are skipped, the
  // first present one gives the start box, each later one is enclosed.
  template <class T>
  static engine::Bounds GetBounds(bool includeInactive, const std::function<engine::Bounds(const T&)>& getBounds,
                                  const std::vector<engine::GameObject*>& objects) {
    engine::Bounds box;
    bool first = true;
    for (engine::GameObject* object : objects) {
      if (!object) continue;
      const engine::Bounds next = GetBounds<T>(object, includeInactive, getBounds);
      if (first) {
        box = next;
      } else {
        box.Encapsulate(next);
      }
      first = false;
    }
    return box;
  }

  // Lays the items out in rows by their bounds of TBounds components (the
  // renderers): the row width is the larger of minRowX and the square root
  // of the summed (width + spacing.x); each item is moved so that its box
  // minimum lands on the running offset, a new row starting above the
  // tallest item of the row; then all are shifted so that the centre of
  // the parent's box lands on the parent's position.
  template <class TBounds, class T>
  static void DistributeObjects(const std::vector<T*>& list, engine::Transform* parent, engine::Vector2 spacing,
                                float minRowX) {
    float sum = 0;
    for (T* item : list)
      if (item) sum += GetBounds<TBounds>(item->gameObject()).size().x + spacing.x;
    const float rowWidth = std::max(minRowX, std::sqrt(sum));
    float x = 0, y = 0, rowHeight = 0;
    for (T* item : list) {
      if (!item) continue;
      engine::Transform* t = item->transform();
      engine::Bounds box = GetBounds<TBounds>(item->gameObject());
      if (x > 0 && x + box.size().x > rowWidth) {
        x = 0;
        y += rowHeight + spacing.y;
        rowHeight = 0;
      }
      const engine::Vector3 min = box.min();
      t->SetPosition(t->position() + engine::Vector3(x - min.x, y - min.y, 0));
      x += box.size().x + spacing.x;
      rowHeight = std::max(rowHeight, box.size().y);
    }
    if (!parent) return;
    const engine::Vector3 shift = parent->position() - GetBounds<TBounds>(parent->gameObject()).center;
    for (T* item : list)
      if (item) item->transform()->SetPosition(item->transform()->position() + shift);
  }

 private:
  template <class T>
  static bool IsSwitchedOn(const T& component) {
    if constexpr (requires { component.enabled(); }) {
      return component.enabled();
    } else if (const auto* behaviour = dynamic_cast<const engine::Behaviour*>(&component)) {
      return behaviour->enabled();
    } else {
      return true;
    }
  }

  template <class T>
  static engine::Bounds OwnBounds(const T& component) {
    if constexpr (BoundedComponent<T>) {
      return component.bounds();
    } else if constexpr (std::is_polymorphic_v<T>) {
      // Asked for a base type (any Behaviour): the box still comes from
      // what the component is.
      if (const auto* collider = dynamic_cast<const engine::Collider*>(&component)) return collider->bounds();
      if (const auto* collider2D = dynamic_cast<const engine::Collider2D*>(&component)) return collider2D->bounds();
      if (const auto* renderer = dynamic_cast<const engine::Renderer*>(&component)) return renderer->bounds();
      return {};
    } else {
      return {};
    }
  }
};

}  // namespace TarsinExtra
