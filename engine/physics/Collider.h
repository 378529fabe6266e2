#pragma once
// Collider: a shape on a game object that rays can hit. The base holds what
// every shape shares (enabled switch, trigger flag, layer from its object)
// and turns a world ray into the shape's own space, where the derived shape
// intersects it; hits come back in world terms with world distances.
//
// Only enabled colliders on active objects are hit, and a ray that starts
// inside a box or behind a mesh's faces passes through it: boxes are solid
// only from outside and meshes have front faces only.

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider : public Behaviour {
 public:
  // Joins the current engine's contact and trigger pass (PhysicsWorld).
  Collider();

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  int layer() const;

  // The world box around the shape (its geometry, switched on or not).
  virtual Bounds bounds() const = 0;

  // This collider alone, whatever its layer; false when switched off.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);

 protected:
  // A hit in the collider's local space; t is the world distance along the ray.
  struct LocalHit {
    float t = 0;
    Vector3 normal;  // local, not normalised
    Vector3 barycentric;
    Vector2 uv;
    Vector2 uv2;
    int triangle = -1;
  };
  // The nearest hit of origin + t * direction with 0 <= t <= maxT.
  virtual bool IntersectLocal(const Vector3& origin, const Vector3& direction, float maxT, LocalHit& hit) const = 0;

  // The world box of a local box under the object's transform.
  Bounds WorldBounds(const Bounds& local) const;

 private:
  bool isTrigger_ = false;
};

}  // namespace engine
