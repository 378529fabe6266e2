#pragma once
// BoxCollider: a box of `size` around `center`, both in the object's space,
// so the box turns and scales with its object.

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center) { center_ = center; }
  const Vector3& size() const { return size_; }
  // Negative sizes count by their magnitude.
  void SetSize(const Vector3& size);

  Bounds bounds() const override;

 protected:
  bool IntersectLocal(const Vector3& origin, const Vector3& direction, float maxT, LocalHit& hit) const override;

 private:
  Vector3 center_ = Vector3::zero;
  Vector3 size_ = Vector3::one;
};

}  // namespace engine
