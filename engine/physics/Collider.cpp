/*
 * Moves a world ray into the space of the shape, lets the derived class intersect it there, and
 * carries the result back out as a RaycastHit. In the other direction it turns a local box into
 * the world box that encloses it. Construction enters the collider in the contact pass.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Transform* RaycastHit::transform() const {
  const Collider* c = collider.get();
  return c ? c->transform() : nullptr;
}

Collider::Collider() { PhysicsWorld::Track(this); }

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  // Written as a negated comparison so that a NaN distance is refused along with negative ones.
  if (!isActiveAndEnabled() || !(maxDistance >= 0)) return false;
  if (!(ray.direction.SqrMagnitude() > 0)) return false;
  const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
  const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
  // The direction is left unnormalised, so t means the same in both spaces: under a scale of 2,
  // direction (1, 0, 0) becomes (0.5, 0, 0), and t = 4 still reaches the same point.
  const Vector3 direction = toLocal.MultiplyVector(ray.direction);
  // A collapsed scale gives no inverse: the shape has no volume to hit.
  if (!(direction.SqrMagnitude() > 0) || !std::isfinite(origin.x + origin.y + origin.z)) return false;

  LocalHit local;
  if (!IntersectLocal(origin, direction, maxDistance, local)) return false;
  // Normals go to the world through the inverse transpose.
  const Vector3 n = local.normal;
  const Vector3 worldNormal(toLocal(0, 0) * n.x + toLocal(1, 0) * n.y + toLocal(2, 0) * n.z,
                            toLocal(0, 1) * n.x + toLocal(1, 1) * n.y + toLocal(2, 1) * n.z,
                            toLocal(0, 2) * n.x + toLocal(1, 2) * n.y + toLocal(2, 2) * n.z);
  hit.point = ray.GetPoint(local.t);
  hit.normal = worldNormal.Normalized();
  hit.distance = local.t;
  hit.barycentricCoordinate = local.barycentric;
  hit.textureCoord = local.uv;
  hit.textureCoord2 = local.uv2;
  hit.triangleIndex = local.triangle;
  hit.collider = this;
  return true;
}

Bounds Collider::WorldBounds(const Bounds& local) const {
  const Matrix4x4 toWorld = transform()->localToWorldMatrix();
  const Vector3 lo = local.min(), hi = local.max();
  Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::zero);
  // The bits of corner pick hi or lo per axis: 5 is binary 101, giving hi.x, lo.y, hi.z. Corner 0
  // already seeded the box.
  for (int corner = 1; corner < 8; ++corner) {
    const Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    world.Encapsulate(toWorld.MultiplyPoint3x4(p));
  }
  return world;
}

}  // namespace engine
