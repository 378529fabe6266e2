#pragma once
// What a contact hook receives about the other side of a touching pair: the
// other collider and its object (null once they are destroyed), a contact
// point, the contact normal pointing from the other collider towards the
// receiving one, and the other body's velocity minus the receiver's (zero
// for a side without a body).
//
// The point is an estimate: the centre of the region where the two world
// boxes around the colliders overlap.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Collider2D;
class GameObject;

struct Collision {
  Ref<Collider> collider;
  Ref<GameObject> gameObject;
  Vector3 point;
  Vector3 normal;
  Vector3 relativeVelocity;
};

struct Collision2D {
  Ref<Collider2D> collider;
  Ref<GameObject> gameObject;
  Vector2 point;
  Vector2 normal;
  Vector2 relativeVelocity;
};

}  // namespace engine
