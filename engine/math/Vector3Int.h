/*
 * Integer triples whose +, - and * use the Wrap helpers from Vector2Int.h, so both integer types
 * overflow alike. Negation, scaling by an int, compound assignment and Scale are built on the
 * component-wise operators, which leaves one place to change per operation. Length and distance
 * use double and return float, while SqrMagnitude stays int. Conversion to Vector3 is implicit,
 * but going to or from Vector2Int must be spelled out, because it drops z or fills it with 0.
 */
#pragma once
// Three-component integer vector: voxel cells and integer box corners.
// Equality is exact. Mixing with floats (v * 0.5f) gives a float Vector3.

#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int xValue, int yValue, int zValue = 0) : x(xValue), y(yValue), z(zValue) {}
  constexpr explicit Vector3Int(Vector2Int v) : x(v.x), y(v.y), z(0) {}
  // Float keeps 24 significant bits, so 16777217 becomes 16777216.
  constexpr operator Vector3() const {  // NOLINT(google-explicit-constructor)
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
  // z is lost: {4, 5, 6} becomes {4, 5}.
  constexpr explicit operator Vector2Int() const { return {x, y}; }

  static const Vector3Int zero, one, up, down, left, right, forward, back;

  // Index 0 falls through to x unreported; an index outside 0 to 2 is reported and also yields x
  // if the report returns.
  constexpr int operator[](int index) const {
    if (index == 1) return y;
    if (index == 2) return z;
    if (index != 0) detail::ReportBadIndex("Vector3Int", index);
    return x;
  }
  constexpr int& operator[](int index) {
    if (index == 1) return y;
    if (index == 2) return z;
    if (index != 0) detail::ReportBadIndex("Vector3Int", index);
    return x;
  }
  constexpr void Set(int newX, int newY, int newZ) { x = newX; y = newY; z = newZ; }

  // Can wrap to a negative value: {30000, 30000, 30000} gives -1594967296, not 2700000000.
  constexpr int SqrMagnitude() const {
    return detail::WrapAdd(detail::WrapAdd(detail::WrapMul(x, x), detail::WrapMul(y, y)), detail::WrapMul(z, z));
  }
  float Magnitude() const {
    // The components are widened first so that the squares cannot overflow.
    const double dx = x, dy = y, dz = z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  // Clamps each component into [min, max] in place.
  constexpr void Clamp(Vector3Int min, Vector3Int max) {
    // max is applied last and wins over a larger min: 5 with min 8 and max 3 gives 3.
    x = Mathf::Min(Mathf::Max(x, min.x), max.x);
    y = Mathf::Min(Mathf::Max(y, min.y), max.y);
    z = Mathf::Min(Mathf::Max(z, min.z), max.z);
  }

  static float Distance(Vector3Int a, Vector3Int b) {
    // One operand is cast before the subtraction, since 2000000000 minus -2000000000 does not fit
    // in int.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  // Together with Max, turns two opposite corners of a box, in either order, into its low and high
  // corner.
  static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b);
  constexpr void Scale(Vector3Int s);
  // Floor maps -0.5 to -1 and 0.5 to 0, so cells keep the same width across zero.
  static Vector3Int FloorToInt(Vector3 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
  }
  static Vector3Int CeilToInt(Vector3 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
  }
  // Halves go to even.
  static Vector3Int RoundToInt(Vector3 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
  }
};

// Wrapping, like Vector2Int.
constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
  return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y), detail::WrapAdd(a.z, b.z)};
}
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
  return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y), detail::WrapSub(a.z, b.z)};
}
constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) {
  return {detail::WrapMul(a.x, b.x), detail::WrapMul(a.y, b.y), detail::WrapMul(a.z, b.z)};
}
// Subtracting from zero reuses the wrapping operator; the lowest int stays as it is.
constexpr Vector3Int operator-(Vector3Int a) { return Vector3Int() - a; }
constexpr Vector3Int operator*(Vector3Int a, int d) { return a * Vector3Int(d, d, d); }
constexpr Vector3Int operator*(int d, Vector3Int a) { return a * Vector3Int(d, d, d); }
// Integer division truncates toward zero.
constexpr Vector3Int operator/(Vector3Int a, int d) { return {a.x / d, a.y / d, a.z / d}; }
// Without these a float factor would silently convert to int.
constexpr Vector3 operator*(Vector3Int a, float d) { return Vector3(a) * d; }
// The conversion comes first: {1, 2, 3} times 0.5f gives {0.5, 1, 1.5}.
constexpr Vector3 operator*(float d, Vector3Int a) { return Vector3(a) * d; }
constexpr Vector3 operator/(Vector3Int a, float d) { return Vector3(a) / d; }
constexpr Vector3Int& operator+=(Vector3Int& a, Vector3Int b) { return a = a + b; }
constexpr Vector3Int& operator-=(Vector3Int& a, Vector3Int b) { return a = a - b; }
constexpr Vector3Int& operator*=(Vector3Int& a, int d) { return a = a * d; }
// Outside the struct because operator* is declared only after it.
constexpr Vector3Int Vector3Int::Scale(Vector3Int a, Vector3Int b) { return a * b; }
constexpr void Vector3Int::Scale(Vector3Int s) { *this = *this * s; }
constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

std::ostream& operator<<(std::ostream& os, Vector3Int v);

// Inline lets several source files include the header and share one definition of each constant.
inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

}  // namespace engine
