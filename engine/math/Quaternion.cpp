/*
 * Converts between rotations and Euler angles, axis-angle pairs or directions, and blends one
 * rotation into another. The angle conversions and the spherical blend compute in double and
 * narrow to float at the end. LookRotation builds an orthonormal basis for FromBasis, or falls
 * back to FromToRotation when up gives no sideways direction. RotateTowards measures the gap with
 * Angle and steps through it with SlerpUnclamped. Basis, direction and blend results pass through
 * Normalized, which also turns degenerate values into the identity.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <ostream>

#include "engine/math/detail/Format.h"

namespace engine {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Maps an angle in degrees into [0, 360); a value that rounds up to 360 in
// float becomes 0.
float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
  if (wrapped < 0.0) wrapped += 360.0;
  const float result = static_cast<float>(wrapped);
  // A tiny negative angle such as -1e-9 plus 360 rounds to 360.0f, which lies outside the range.
  return result >= 360.0f ? 0.0f : result;
}

// Rotation from an orthonormal basis given as the matrix columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  const double m00 = right.x, m10 = right.y, m20 = right.z;
  const double m01 = up.x, m11 = up.y, m21 = up.z;
  const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
  const double trace = m00 + m11 + m22;
  double x, y, z, w;
  // Pick the largest diagonal term so the square root never sees a tiny value.
  if (trace > 0.0) {
    // Here s is 4w, since the trace of a rotation matrix is 4w² - 1. Each difference of mirrored
    // elements is 4w times one component, so dividing by s isolates it. The other branches do the
    // same with 4x, 4y or 4z.
    const double s = std::sqrt(trace + 1.0) * 2.0;
    w = 0.25 * s;
    x = (m21 - m12) / s;
    y = (m02 - m20) / s;
    z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    w = (m21 - m12) / s;
    x = 0.25 * s;
    y = (m01 + m10) / s;
    z = (m02 + m20) / s;
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    w = (m02 - m20) / s;
    x = (m01 + m10) / s;
    y = 0.25 * s;
    z = (m12 + m21) / s;
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    w = (m10 - m01) / s;
    x = (m02 + m20) / s;
    y = (m12 + m21) / s;
    z = 0.25 * s;
  }
  return Quaternion(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w))
      .Normalized();
}

Vector3 AnyPerpendicular(Vector3 v) {
  // Expects a unit v. The x axis serves unless v nearly lies along it, where the cross product
  // would be close to zero.
  const Vector3 axis = Mathf::Abs(v.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
  return Vector3::Cross(v, axis).Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // A quaternion stores half angles: a lone y of 90 degrees gives (0, sin 45, 0, cos 45), about
  // (0, 0.707, 0, 0.707).
  const double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz expanded.
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
  const double qx = x, qy = y, qz = z, qw = w;
  const double norm = qx * qx + qy * qy + qz * qz + qw * qw;
  if (norm == 0.0) return Vector3::zero;
  // Scaling by 2 / norm instead of 2 gives correct matrix elements for a quaternion that isn't
  // unit length.
  const double s = 2.0 / norm;
  // Rotation matrix elements of R = Ry * Rx * Rz that the angles come from.
  const double m02 = s * (qx * qz + qw * qy);
  const double m22 = 1.0 - s * (qx * qx + qy * qy);
  const double m12 = s * (qy * qz - qw * qx);
  const double m10 = s * (qx * qy + qw * qz);
  const double m11 = 1.0 - s * (qx * qx + qz * qz);
  const double m00 = 1.0 - s * (qy * qy + qz * qz);
  const double m20 = s * (qx * qz - qw * qy);
  // Rounding can push -m12 slightly past 1, where asin would return NaN.
  const double sinX = std::fmax(-1.0, std::fmin(1.0, -m12));
  double ax, ay, az;
  // The limit lies about 0.06 degrees from vertical. Beyond it m02, m22, m10 and m11 all shrink
  // with cos x, so the atan2 calls would work on noise.
  if (std::fabs(sinX) < 0.9999995) {
    ax = std::asin(sinX);
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: y and z turn about the same axis, so all
    // of it goes to y.
    ax = sinX > 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
    // With z taken as 0, m00 is cos y and m20 is -sin y, and neither vanishes at the pole.
    ay = std::atan2(-m20, m00);
    az = 0.0;
  }
  return {WrapDegrees(ax * kRad2Deg), WrapDegrees(ay * kRad2Deg), WrapDegrees(az * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.Normalized();
  // Normalized gives zero for an axis too short to have a direction.
  if (unit.SqrMagnitude() == 0.0f) return identity;
  const double half = degrees * kDeg2Rad * 0.5;
  const float s = static_cast<float>(std::sin(half));
  return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  const Quaternion q = Normalized();
  const double cw = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(q.w)));
  // A negative w gives more than 180 degrees: w = -0.5 has a half angle of 120 and reports 240.
  degrees = static_cast<float>(2.0 * std::acos(cw) * kRad2Deg);
  const double s = std::sqrt(1.0 - cw * cw);
  // At w = 1 or -1 the vector part vanishes and the division below would fail, so a fixed axis
  // stands in.
  if (s < 1e-6) {
    axis = Vector3::right;
    return;
  }
  axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return identity;
  Vector3 right = Vector3::Cross(up, f);
  if (right.SqrMagnitude() < 1e-12f) {
    // Up along forward: any roll is as good; turn the z axis onto forward.
    return FromToRotation(Vector3::forward, f);
  }
  right.Normalize();
  // f and right are unit length and perpendicular, so their cross product needs no normalizing.
  return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 f = from.Normalized();
  const Vector3 t = to.Normalized();
  if (f.SqrMagnitude() == 0.0f || t.SqrMagnitude() == 0.0f) return identity;
  const float cosine = Vector3::Dot(f, t);
  if (cosine >= 1.0f - 1e-6f) return identity;
  // Opposite directions have a zero cross product, so it can't supply the axis; a half turn about
  // any perpendicular one works.
  if (cosine <= -1.0f + 1e-6f) return AngleAxis(180.0f, AnyPerpendicular(f));
  const Vector3 axis = Vector3::Cross(f, t);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
  // quaternion scaled by 2cos(angle / 2). From x to y this is (0, 0, 1, 1), normalized to 90
  // degrees about z.
  return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float norm = Dot(q, q);
  if (norm == 0.0f) return {0, 0, 0, 0};
  // Dividing the conjugate by the squared length makes q times its inverse the identity for a
  // non-unit q too.
  return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. The cap keeps
  // rounding from taking Acos out of its domain.
  const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  return dot > 1.0f - 1e-6f ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  double dot = Dot(a, b);
  // Take the shorter arc.
  double sign = 1.0;
  if (dot < 0.0) {
    dot = -dot;
    sign = -1.0;
  }
  double wa, wb;
  // Nearly equal rotations make sinTheta approach zero, so linear weights replace the division;
  // the final Normalized restores unit length.
  if (dot > 0.9995) {
    wa = 1.0 - t;
    wb = t;
  } else {
    const double theta = std::acos(dot);
    const double sinTheta = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  wb *= sign;
  return Quaternion(static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                    static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w))
      .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t, wb = t * sign;
  return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w).Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Angle reports 0 below about 0.16 degrees, so the last small step lands exactly on to, and the
  // division below never sees zero.
  if (angle == 0.0f) return to;
  // A gap of 90 degrees with a limit of 30 gives t = 1/3. A negative limit gives a negative t and
  // turns away from the target.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalized() const {
  const float magnitude = Mathf::Sqrt(Dot(*this, *this));
  // The negated comparison also catches NaN, which fails every ordering test.
  if (!(magnitude > 0.0f) || !std::isfinite(magnitude)) return identity;
  return {x / magnitude, y / magnitude, z / magnitude, w / magnitude};
}

std::ostream& operator<<(std::ostream& os, Quaternion q) {
  detail::WriteComponents(os, {q.x, q.y, q.z, q.w});
  return os;
}

}  // namespace engine
