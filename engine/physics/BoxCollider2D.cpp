/*
 * Derives a flat box from the set size or the sprite's drawn size and encloses its transformed
 * corners. shapeSize feeds localCorners, which feeds bounds, so the choice of size reaches both.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Runs for derived colliders too, so construction alone registers them with PhysicsWorld.
Collider2D::Collider2D() { PhysicsWorld::Track(this); }

void BoxCollider2D::SetSize(const Vector2& size) { size_ = {Mathf::Abs(size.x), Mathf::Abs(size.y)}; }

Vector2 BoxCollider2D::shapeSize() const {
  // Without a game object or sprite renderer, tiling falls back to the set size.
  if (autoTiling && gameObject())
    if (const auto* sprite = gameObject()->GetComponent<SpriteRenderer>()) {
      const Vector3 drawn = sprite->localBounds().size();
      return {drawn.x, drawn.y};
    }
  return size_;
}

std::array<Vector3, 4> BoxCollider2D::localCorners() const {
  const Vector2 half = shapeSize() * 0.5f;
  const Vector2 lo = offset - half;
  const Vector2 hi = offset + half;
  return {Vector3(lo.x, lo.y, 0), Vector3(lo.x, hi.y, 0), Vector3(hi.x, hi.y, 0), Vector3(hi.x, lo.y, 0)};
}

Bounds BoxCollider2D::bounds() const {
  const std::array<Vector3, 4> corners = localCorners();
  const Transform* t = transform();
  if (!t) return Bounds(corners[0], Vector3::zero);
  Bounds box(t->TransformPoint(corners[0]), Vector3::zero);
  // Under rotation different corners can hold the extremes, so all four are needed.
  for (const Vector3& corner : corners) box.Encapsulate(t->TransformPoint(corner));
  return box;
}

}  // namespace engine
