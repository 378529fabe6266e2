/*
 * Implements the vector operations that need a square root, an angle or several steps:
 * normalizing, angles, reflection, and stepping or easing towards a target. Squared lengths decide
 * the early exits, so roots are taken only when a result needs them.
 */
#include "engine/math/Vector2.h"

#include <ostream>

#include "engine/math/detail/Format.h"

namespace engine {

namespace {
// Below this length a vector has no usable direction.
constexpr float kNormalizeEpsilon = 1e-5f;
}  // namespace

Vector2 Vector2::Normalized() const {
  const float magnitude = Magnitude();
  return magnitude > kNormalizeEpsilon ? *this / magnitude : zero;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, outside the domain of Acos.
  const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
  // The 2D cross product supplies the sign: from (1,0) to (0,1) it is 1, giving +90.
  return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(Vector2 direction, Vector2 normal) {
  // Needs a unit normal: (1,-1) against (0,1) becomes (1,1).
  return -2.0f * Dot(normal, direction) * normal + direction;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 toTarget = target - current;
  const float sqrDistance = toTarget.SqrMagnitude();
  // The zero test prevents a division by zero below. A negative delta skips the arrival test and
  // moves away from target.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
  const float sqrMagnitude = v.SqrMagnitude();
  if (sqrMagnitude <= maxLength * maxLength) return v;
  return v / Mathf::Sqrt(sqrMagnitude) * maxLength;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // The scalar spring of Mathf::SmoothDamp on the whole offset, so the speed
  // limit bounds the length of the step rather than each axis.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A polynomial approximation of exp(-x), which stays between 0 and 1 for non-negative x.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector2 originalTarget = target;
  const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  // Moves the working target to match the clamped offset; the real one is kept for the overshoot
  // test.
  target = current - change;
  const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector2 output = target + (change + temp) * decay;
  // A positive dot product means the step went past the real target, so it stops there with no
  // velocity left.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = zero;
  }
  return output;
}

std::ostream& operator<<(std::ostream& os, Vector2 v) {
  detail::WriteComponents(os, {v.x, v.y});
  return os;
}

}  // namespace engine
