#pragma once
// Rigidbody2D: a 2D body as data, like Rigidbody in 3D: nothing simulates
// it. It makes its object a body for the 2D contact and trigger pass, which
// reports a pair of 2D colliders only when at least one of the two objects
// carries one.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class Rigidbody2D : public Component {
 public:
  float mass = 1;
  float gravityScale = 1;
  bool isKinematic = false;
  // Not integrated: set by code that moves the body, reported by contacts.
  Vector2 velocity = Vector2::zero;
};

}  // namespace engine
