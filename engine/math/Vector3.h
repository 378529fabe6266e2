/*
 * Float vector arithmetic, with the cheap component work constexpr and inline, and the operations
 * that need more steps only declared. Lerp and Slerp limit t to [0, 1] and forward to their
 * unclamped forms. Set, Normalize and the one-argument Scale change the vector in place, while the
 * static functions return a new value; SmoothDamp also writes the velocity back through its
 * reference.
 */
#pragma once
// Three-component float vector in the left-handed, y-up world: x right,
// y up, z forward. Equality is approximate (squared distance below 1e-10).

#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue = 0) : x(xValue), y(yValue), z(zValue) {}
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

  static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

  // An index outside 0 to 2 is reported and, if the report returns, reads x.
  constexpr float operator[](int index) const {
    if (index == 1) return y;
    if (index == 2) return z;
    if (index != 0) detail::ReportBadIndex("Vector3", index);
    return x;
  }
  // Returns the component itself, so v[2] = 5 writes z; a bad index would refer to x.
  constexpr float& operator[](int index) {
    if (index == 1) return y;
    if (index == 2) return z;
    if (index != 0) detail::ReportBadIndex("Vector3", index);
    return x;
  }
  constexpr void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

  // Needs no root, which makes it the cheaper choice for comparing lengths; compare it with the
  // squared limit.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
  // Zero for vectors shorter than 1e-5.
  Vector3 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Perpendicular to both inputs, and zero when they are parallel. Order matters: right with up
  // gives forward, up with right gives back.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // A t outside [0, 1] extrapolates: from 2 to 6, t = 1.5 gives 8.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Spherical interpolation of direction and linear of length.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
  static float Distance(Vector3 a, Vector3 b);
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to);
  // Angle signed by the side of the axis the rotation from "from" to "to" takes.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  // Taken per component, so the result may equal neither input: {1, 5, 0} and {3, 2, 0} give {1,
  // 2, 0}.
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  void Scale(Vector3 s) { x *= s.x; y *= s.y; z *= s.z; }
  static Vector3 Project(Vector3 vector, Vector3 onNormal);
  static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
  static Vector3 Reflect(Vector3 direction, Vector3 normal);
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Turns current towards target by at most maxRadiansDelta and changes its
  // length by at most maxMagnitudeDelta.
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  // currentVelocity is both input and output: keep one variable per followed value and pass it
  // again on each call.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

// Defined here because it reads the members of Vector3, which must be complete.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
// d is not checked; zero gives infinities or NaN, which is why Normalized tests the length before
// dividing.
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
constexpr Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
constexpr Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
constexpr Vector3& operator*=(Vector3& a, float d) { return a = a * d; }
constexpr Vector3& operator/=(Vector3& a, float d) { return a = a / d; }
// Not transitive: 0 equals 8e-6 and 8e-6 equals 1.6e-5 on one axis, but 0 does not equal 1.6e-5.
constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }

std::ostream& operator<<(std::ostream& os, Vector3 v);

// A struct cannot hold constexpr members of its own type while incomplete, so the values are given
// here.
inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

}  // namespace engine
