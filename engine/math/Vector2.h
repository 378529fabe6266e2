/*
 * Supplies the 2D value type that other math types build on for positions, sizes and directions.
 * Small arithmetic is constexpr and defined in place, while operations needing roots or
 * trigonometry are ordinary functions. Operators are free functions taking vectors by value, and
 * the compound forms reuse the plain ones.
 */
#pragma once
// Two-component float vector. Equality is approximate (squared distance
// below 1e-10), as game code comparing positions expects.

#include <iosfwd>

#include "engine/math/Mathf.h"

namespace engine {

// A declaration is enough for the reference parameter below, so this header needs no include of
// Vector3.h.
struct Vector3;

struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}
  // Drops z; defined in Vector3.h.
  constexpr explicit Vector2(const Vector3& v);

  // Only declared here, because Vector2 is still incomplete inside its own body; the constexpr
  // definitions follow at the end of the header.
  static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

  constexpr float operator[](int index) const {
    if (index == 1) return y;
    // An index other than 0 or 1 is reported first; if that call returns, x is used.
    if (index != 0) detail::ReportBadIndex("Vector2", index);
    return x;
  }
  constexpr float& operator[](int index) {
    if (index == 1) return y;
    if (index != 0) detail::ReportBadIndex("Vector2", index);
    return x;
  }
  constexpr void Set(float newX, float newY) { x = newX; y = newY; }

  // Avoids the square root, so prefer it for comparing lengths, against a squared limit.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
  Vector2 Normalized() const;
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // t outside 0..1 extrapolates: from 0 to 10, a t of 1.5 gives 15.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to);
  // Positive when "to" is counter-clockwise from "from".
  static float SignedAngle(Vector2 from, Vector2 to);
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Changes this vector in place, unlike the static overload, which returns a new one.
  void Scale(Vector2 s) { x *= s.x; y *= s.y; }
  static Vector2 Reflect(Vector2 direction, Vector2 normal);
  // A quarter turn counter-clockwise with y up: (1,0) becomes (0,1). The length is kept.
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  static Vector2 ClampMagnitude(Vector2 v, float maxLength);
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
// Multiplies component by component; use Dot for the scalar product.
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
// Divides per component with no zero check, so a zero in b gives infinity or NaN on that axis.
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
constexpr Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
constexpr Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
constexpr Vector2& operator*=(Vector2& a, float d) { return a = a * d; }
constexpr Vector2& operator/=(Vector2& a, float d) { return a = a / d; }
// Vectors closer than about 1e-5 are equal, which isn't transitive: x values 0, 0.000008 and
// 0.000016 match their neighbours, but the first and last differ. Don't use it as the equality of
// a hash key. Infinite vectors are unequal even to themselves, because infinity minus infinity is
// NaN.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }

std::ostream& operator<<(std::ostream& os, Vector2 v);

// inline lets each source file include these definitions while the program keeps a single object
// for each constant.
inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace engine
