#pragma once
// 2D colliders: the shape a 2D collider has in its object's x-y plane, and
// its world box. Nothing simulates or ray-casts them; code that measures or
// lays out 2D objects reads them, and the contact and trigger pass
// (PhysicsWorld) reports which of them touch.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider2D : public Behaviour {
 public:
  // Joins the current engine's contact and trigger pass.
  Collider2D();

  // Where the shape's centre sits in the object's x-y plane.
  Vector2 offset = Vector2::zero;
  bool isTrigger = false;

  // The world box around the shape (switched on or not).
  virtual Bounds bounds() const = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  // Negative sizes count by their magnitude.
  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& size);
  // With autoTiling the box follows the sprite drawn on the same object, as
  // a tiled sprite resizes it, instead of `size`.
  bool autoTiling = false;

  // The size the box has: the sprite renderer's (its sprite's size in world
  // units of the object) with autoTiling and a sprite renderer on the
  // object, else size().
  Vector2 shapeSize() const;
  // The box's corners in the object's space (z = 0): bottom-left, top-left,
  // top-right, bottom-right.
  std::array<Vector3, 4> localCorners() const;

  Bounds bounds() const override;

 private:
  Vector2 size_ = Vector2::one;
};

}  // namespace engine
