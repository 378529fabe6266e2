#pragma once
// Rigidbody: the physical properties of a body as data. The engine does not
// simulate bodies; the settings are kept for code that copies or inspects
// them. A body still matters to the contact and trigger pass: a pair of
// colliders reports contacts or triggers only when at least one of the two
// objects carries a Rigidbody (a Rigidbody2D for 2D colliders), so scenery
// touching scenery stays silent.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Bit flags: which axes the simulation may not move or turn the body along.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
  // Not integrated by the engine: code that moves the body sets it, and a
  // contact reports the difference of the two bodies' velocities.
  Vector3 velocity = Vector3::zero;

  // All three rotation axes frozen. Setting it freezes or frees the three
  // rotation axes together and leaves the position axes as they are.
  bool freezeRotation() const {
    return (constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
  }
  void SetFreezeRotation(bool freeze) {
    constraints = freeze ? constraints | RigidbodyConstraints::FreezeRotation
                         : constraints & ~RigidbodyConstraints::FreezeRotation;
  }
};

}  // namespace engine
