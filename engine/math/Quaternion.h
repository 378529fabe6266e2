#pragma once
// Rotation quaternion (x, y, z, w). Euler angles are in degrees and apply
// z first, then x, then y (q = qy * qx * qz), in the left-handed y-up world.
// A default-constructed quaternion is the identity, so an unset rotation
// never collapses vectors to zero.

#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static const Quaternion identity;

  constexpr float operator[](int index) const {
    if (index == 1) return y;
    if (index == 2) return z;
    if (index == 3) return w;
    if (index != 0) detail::ReportBadIndex("Quaternion", index);
    return x;
  }
  constexpr float& operator[](int index) {
    if (index == 1) return y;
    if (index == 2) return z;
    if (index == 3) return w;
    if (index != 0) detail::ReportBadIndex("Quaternion", index);
    return x;
  }
  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX; y = newY; z = newZ; w = newW;
  }

  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Each angle in [0, 360); x comes back in [0, 90] or [270, 360).
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees) { *this = Euler(degrees); }

  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Angle in degrees and unit axis; the identity gives 0 and the x axis.
  void ToAngleAxis(float& degrees, Vector3& axis) const;
  // Rotation whose forward (z) is along forward and whose up is as close to
  // up as possible. A zero forward gives the identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3{0, 1, 0});
  void SetLookRotation(Vector3 forward, Vector3 up = Vector3{0, 1, 0}) { *this = LookRotation(forward, up); }
  // Shortest rotation taking the direction of from onto the direction of to.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }

  static Quaternion Inverse(Quaternion q);
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalized linear blend along the shorter arc, t clamped.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  // The identity for a (nearly) zero quaternion.
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }
  static Quaternion Normalize(Quaternion q) { return q.Normalized(); }
};

constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) { return a = a * b; }

// Rotates v by q (q assumed unit length).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}

// Equal when the dot product is above 1 - 1e-6. q and -q describe the same
// rotation but compare unequal; compare with Angle() when the sign may flip.
constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 0.999999f; }

std::ostream& operator<<(std::ostream& os, Quaternion q);

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

}  // namespace engine
