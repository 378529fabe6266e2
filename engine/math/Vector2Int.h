/*
 * Integer pairs with wrapping arithmetic, plus conversions to and from float vectors. The +, - and
 * * operators pass each component through the Wrap helpers, and compound assignment and Scale
 * build on those operators, so they overflow the same way. Lengths and distances are computed in
 * double and narrowed to float at the end, while SqrMagnitude stays in wrapping int. Float vectors
 * come in through the rounding functions, and integer ones go out by implicit conversion.
 */
#pragma once
// Two-component integer vector: grid cells and pixel coordinates. Equality
// is exact. Mixing with floats (v * 0.5f) gives a float Vector2.

#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

namespace detail {
// Integer vector arithmetic wraps on overflow, in unsigned types: signed
// overflow would be undefined behaviour.
constexpr int WrapAdd(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
constexpr int WrapSub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
// With 32-bit int, 65536 * 65536 gives 0: only the low 32 bits survive.
constexpr int WrapMul(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b)); }
}  // namespace detail

struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int xValue, int yValue) : x(xValue), y(yValue) {}
  // Implicit, so it can be passed where a Vector2 is taken. Float holds every whole number only up
  // to 16777216 in magnitude; larger ones may round.
  constexpr operator Vector2() const {  // NOLINT(google-explicit-constructor)
    return {static_cast<float>(x), static_cast<float>(y)};
  }

  static const Vector2Int zero, one, up, down, left, right;

  // Index 0 reaches the last line without a report; an index other than 0 or 1 is reported and
  // yields x if the report returns.
  constexpr int operator[](int index) const {
    if (index == 1) return y;
    if (index != 0) detail::ReportBadIndex("Vector2Int", index);
    return x;
  }
  constexpr int& operator[](int index) {
    if (index == 1) return y;
    if (index != 0) detail::ReportBadIndex("Vector2Int", index);
    return x;
  }
  constexpr void Set(int newX, int newY) { x = newX; y = newY; }

  // Wraps and can turn negative: {50000, 0} gives -1794967296. Compare squared lengths only while
  // the sum fits in int.
  constexpr int SqrMagnitude() const { return detail::WrapAdd(detail::WrapMul(x, x), detail::WrapMul(y, y)); }
  float Magnitude() const {
    // Casting one factor makes the product double; as int, 46341 * 46341 would already overflow.
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
  }
  // Clamps each component into [min, max] in place.
  constexpr void Clamp(Vector2Int min, Vector2Int max) {
    // The upper bound is applied last, so max wins if min exceeds it.
    x = Mathf::Min(Mathf::Max(x, min.x), max.x);
    y = Mathf::Min(Mathf::Max(y, min.y), max.y);
  }

  static float Distance(Vector2Int a, Vector2Int b) {
    // Widened before subtracting, so far-apart coordinates cannot overflow int.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
  }
  static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b);
  constexpr void Scale(Vector2Int s);
  // Rounds down for negatives too: -0.5 goes to -1, where a cast would give 0.
  static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
  static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
  // Halves go to even.
  static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y)}; }
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y)}; }
constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {detail::WrapMul(a.x, b.x), detail::WrapMul(a.y, b.y)}; }
// The lowest int has no positive counterpart and wraps to itself.
constexpr Vector2Int operator-(Vector2Int a) { return {detail::WrapSub(0, a.x), detail::WrapSub(0, a.y)}; }
constexpr Vector2Int operator*(Vector2Int a, int d) { return a * Vector2Int(d, d); }
constexpr Vector2Int operator*(int d, Vector2Int a) { return a * Vector2Int(d, d); }
// Integer division truncates toward zero.
constexpr Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
// Without these a float factor would silently convert to int.
constexpr Vector2 operator*(Vector2Int a, float d) { return Vector2(a) * d; }
constexpr Vector2 operator*(float d, Vector2Int a) { return Vector2(a) * d; }
constexpr Vector2 operator/(Vector2Int a, float d) { return Vector2(a) / d; }
constexpr Vector2Int& operator+=(Vector2Int& a, Vector2Int b) { return a = a + b; }
constexpr Vector2Int& operator-=(Vector2Int& a, Vector2Int b) { return a = a - b; }
constexpr Vector2Int& operator*=(Vector2Int& a, int d) { return a = a * d; }
// Defined after the struct because it needs operator*, which is declared after it.
constexpr Vector2Int Vector2Int::Scale(Vector2Int a, Vector2Int b) { return a * b; }
constexpr void Vector2Int::Scale(Vector2Int s) { *this = *this * s; }
constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }

std::ostream& operator<<(std::ostream& os, Vector2Int v);

// The constants get their values here because the struct must be complete first.
inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

}  // namespace engine
