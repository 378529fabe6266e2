/*
 * Defines the Vector4 operations that need a root or a guard against dividing by zero, with w
 * treated like the other components.
 */
#include "engine/math/Vector4.h"

#include <ostream>

#include "engine/math/detail/Format.h"

namespace engine {

Vector4 Vector4::Normalized() const {
  const float magnitude = Magnitude();
  return magnitude > 1e-5f ? *this / magnitude : zero;
}

float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }

Vector4 Vector4::Project(Vector4 a, Vector4 b) {
  const float sqrMagnitude = Dot(b, b);
  if (sqrMagnitude < Mathf::Epsilon) return zero;
  // Divides by the squared length, so b need not be unit length.
  return b * Dot(a, b) / sqrMagnitude;
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  const Vector4 toTarget = target - current;
  const float sqrDistance = toTarget.SqrMagnitude();
  // A negative delta moves away from target, hence the sign test before squaring.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

std::ostream& operator<<(std::ostream& os, Vector4 v) {
  detail::WriteComponents(os, {v.x, v.y, v.z, v.w});
  return os;
}

}  // namespace engine
