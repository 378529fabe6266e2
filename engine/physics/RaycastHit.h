#pragma once
// What a ray cast found: where, the surface's normal there, how far along
// the ray, and which collider. For a mesh collider also the triangle, the
// barycentric weights of its three corners and the texture coordinates
// interpolated at the point; for other colliders those stay zero and the
// triangle -1.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Vector3 barycentricCoordinate;
  Vector2 textureCoord;   // UV0
  Vector2 textureCoord2;  // UV1
  int triangleIndex = -1;
  Ref<Collider> collider;

  Transform* transform() const;
};

}  // namespace engine
