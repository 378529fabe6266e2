/*
 * Four-wide float arithmetic in which w counts like the other components, in lengths, dot products
 * and equality alike. A Vector3 converts implicitly with w = 0, so it can be mixed into these
 * operators; the way back is explicit and just drops w. Lerp clamps t and forwards to
 * LerpUnclamped, and Normalize stores the result of Normalized.
 */
#pragma once
// Four-component float vector: homogeneous points and matrix rows/columns.

#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Vector4() = default;
  // Three values leave w at 0, so a point has to pass w = 1 itself.
  constexpr Vector4(float xValue, float yValue, float zValue = 0, float wValue = 0)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}
  // w = 0: a direction.
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0) {}  // NOLINT(google-explicit-constructor)
  constexpr explicit Vector4(Vector2 v) : x(v.x), y(v.y), z(0), w(0) {}
  // No division by w: {2, 4, 6, 2} gives {2, 4, 6}, and a perspective divide is up to the caller.
  constexpr explicit operator Vector3() const { return {x, y, z}; }
  constexpr explicit operator Vector2() const { return {x, y}; }

  static const Vector4 zero, one;

  // Indices run x, y, z, w; one outside 0 to 3 is reported and, if that returns, selects x.
  constexpr float operator[](int index) const {
    if (index == 1) return y;
    if (index == 2) return z;
    if (index == 3) return w;
    if (index != 0) detail::ReportBadIndex("Vector4", index);
    return x;
  }
  constexpr float& operator[](int index) {
    if (index == 1) return y;
    if (index == 2) return z;
    if (index == 3) return w;
    if (index != 0) detail::ReportBadIndex("Vector4", index);
    return x;
  }

  // w is included, so the homogeneous point {3, 4, 0, 1} gives 26, not 25.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
  Vector4 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // t is not limited and may extrapolate. w is blended too, so two points with w = 1 stay at w =
  // 1.
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static float Distance(Vector4 a, Vector4 b);
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static Vector4 Project(Vector4 a, Vector4 b);
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
// d is not checked; zero gives infinities or NaN.
constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
constexpr Vector4& operator+=(Vector4& a, Vector4 b) { return a = a + b; }
constexpr Vector4& operator-=(Vector4& a, Vector4 b) { return a = a - b; }
constexpr Vector4& operator*=(Vector4& a, float d) { return a = a * d; }
constexpr Vector4& operator/=(Vector4& a, float d) { return a = a / d; }
// Compares the squared distance, so vectors less than about 1e-5 apart are equal.
constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }

std::ostream& operator<<(std::ostream& os, Vector4 v);

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

}  // namespace engine
