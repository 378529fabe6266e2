#pragma once
// The contact and trigger pass of one engine, stepped once per frame after
// Update and the routines (Engine's physics step). Nothing moves: the pass
// only finds which colliders touch and tells their objects.
//
// Every enabled collider on an active object takes part; 3D colliders meet
// 3D ones and 2D colliders 2D ones. Box colliders are compared as the boxes
// they are in the world, turned and scaled with their objects; any other
// collider (a mesh collider) by its world box, so a mesh counts as touching
// wherever its bounds do. 2D boxes are compared in the x-y plane. Colliders
// on the same object never pair.
//
// A pair is reported only when at least one of its two objects carries a
// body (Rigidbody in 3D, Rigidbody2D in 2D); two pieces of scenery stay
// silent. When either collider is a trigger the pair raises the trigger
// hooks with the other collider, else the collision hooks with a Collision
// record. Enter comes on the first step a pair touches, Stay on every later
// one, and Exit once it stops: apart, a collider switched off, its object
// switched off, or destroyed. The surviving side gets that Exit; the hooks
// never reach a destroyed or inactive object. Exits of a step come before
// its enters and stays.

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Collider2D;
class GameObject;

class PhysicsWorld final : public PhysicsStep {
 public:
  // The current engine's world, made and installed as its physics step on
  // first use; null without an engine.
  static PhysicsWorld* Current();
  // Colliders join on construction; the dead drop out at the next step.
  static void Track(Collider* collider);
  static void Track(Collider2D* collider);

  void Step() override;

  // Pairs touching after the last step, 3D and 2D.
  std::size_t touchingPairs() const { return pairs3_.size() + pairs2_.size(); }

  template <class V, class C>
  struct Pair {
    std::int64_t first = 0;  // the lower instance id of the two colliders
    std::int64_t second = 0;
    bool trigger = false;
    Ref<C> a, b;
    Ref<GameObject> objectA, objectB;
    V point;
    V normal;  // from b towards a
    V velocityA, velocityB;
  };
  using Pair3 = Pair<Vector3, Collider>;
  using Pair2 = Pair<Vector2, Collider2D>;

 private:
  std::vector<Ref<Collider>> colliders3_;
  std::vector<Ref<Collider2D>> colliders2_;
  std::vector<Pair3> pairs3_;  // sorted by (first, second, trigger)
  std::vector<Pair2> pairs2_;
};

}  // namespace engine
