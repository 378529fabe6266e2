/*
 * Does the Vector3 work that needs roots, angles or special cases: interpolation along an arc,
 * projection, bounded steps and damping. RotateTowards combines Angle, which measures the arc,
 * with SlerpUnclamped, which turns along it, and falls back to MoveTowards when a vector has no
 * direction. Nothing is kept between calls; the velocity of SmoothDamp lives with the caller.
 */
#include "engine/math/Vector3.h"

#include <ostream>

#include "engine/math/detail/Format.h"

namespace engine {

namespace {
// Below this length a vector has no usable direction.
constexpr float kNormalizeEpsilon = 1e-5f;
}  // namespace

Vector3 Vector3::Normalized() const {
  const float magnitude = Magnitude();
  return magnitude > kNormalizeEpsilon ? *this / magnitude : zero;
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

float Vector3::Angle(Vector3 from, Vector3 to) {
  const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the ratio just past 1, where the arc cosine is undefined.
  const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  // From right to forward the cross product is {0, -1, 0}, so about the axis up the angle is -90.
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  const float lengthA = a.Magnitude();
  const float lengthB = b.Magnitude();
  const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
  if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
  const Vector3 unitA = a / lengthA;
  const Vector3 unitB = b / lengthB;
  const float cosine = Mathf::Clamp(Dot(unitA, unitB), -1.0f, 1.0f);
  const float theta = Mathf::Acos(cosine);
  // Nearly parallel vectors have too short a cross product for a reliable axis, so blend straight
  // and restore the length.
  if (theta < 1e-4f) return LerpUnclamped(unitA, unitB, t).Normalized() * length;
  // Opposite directions have no unique arc: turn through any perpendicular.
  Vector3 axis = Cross(unitA, unitB);
  if (axis.SqrMagnitude() < 1e-12f) {
    // The x axis serves as helper unless unitA lies nearly along it, which would make this cross
    // product vanish too.
    axis = Cross(unitA, Mathf::Abs(unitA.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
  }
  // Unit vector at right angles to unitA, on the side of unitB: cosine and sine sweep from one to
  // the other.
  const Vector3 ortho = Cross(axis.Normalized(), unitA);
  const float angle = theta * t;
  return (unitA * Mathf::Cos(angle) + ortho * Mathf::Sin(angle)) * length;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
  const float sqrMagnitude = Dot(onNormal, onNormal);
  if (sqrMagnitude < Mathf::Epsilon) return zero;
  // Dividing by the squared length lets onNormal have any length: {3, 4, 0} on {2, 0, 0} gives {3,
  // 0, 0}.
  return onNormal * Dot(vector, onNormal) / sqrMagnitude;
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
  const float sqrMagnitude = Dot(planeNormal, planeNormal);
  if (sqrMagnitude < Mathf::Epsilon) return vector;
  return vector - planeNormal * Dot(vector, planeNormal) / sqrMagnitude;
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
  // Expects a unit normal, as no length is divided out: {1, -1, 0} off {0, 1, 0} gives {1, 1, 0}.
  return -2.0f * Dot(normal, direction) * normal + direction;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float sqrDistance = toTarget.SqrMagnitude();
  // The zero test prevents a division by zero below. A negative delta steps away from target, so
  // its square must not count as reach.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  const float lengthCurrent = current.Magnitude();
  const float lengthTarget = target.Magnitude();
  if (lengthCurrent < kNormalizeEpsilon || lengthTarget < kNormalizeEpsilon) {
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  const float angle = Angle(current, target) * Mathf::Deg2Rad;
  // Share of the arc allowed: an angle of 1.5 with a limit of 0.5 gives t = 1/3.
  const float t = angle > 0.0f ? Mathf::Min(1.0f, maxRadiansDelta / angle) : 1.0f;
  const Vector3 direction = SlerpUnclamped(current / lengthCurrent, target / lengthTarget, t).Normalized();
  return direction * Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  const float sqrMagnitude = v.SqrMagnitude();
  if (sqrMagnitude <= maxLength * maxLength) return v;
  return v / Mathf::Sqrt(sqrMagnitude) * maxLength;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  // The scalar spring of Mathf::SmoothDamp on the whole offset, so the speed
  // limit bounds the length of the step rather than each axis.
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x): x = 1 gives 1 / 2.715, about 0.368.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 originalTarget = target;
  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  // After clamping, target is moved so that target + change is still current.
  target = current - change;
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;
  // A positive product means the step went past the real target: stop there, at rest.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = zero;
  }
  return output;
}

std::ostream& operator<<(std::ostream& os, Vector3 v) {
  detail::WriteComponents(os, {v.x, v.y, v.z});
  return os;
}

}  // namespace engine
