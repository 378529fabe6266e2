/*
 * Converts doubles to 128-bit decimals, does per-component vector math, cuts and measures
 * rectangles and boxes, and scales big integers exactly. Much of it funnels into a few primitives:
 * Divide goes through Mult, random points through InnerLerp, and Scale and Split through
 * FromCenter. On the decimal side, FromDouble packs a mantissa into three words, which Mantissa
 * joins again for Multiply and LerpTo. No mutable state lives here, though two RandomPosition
 * overloads advance the engine's shared random sequence. Results come back as new values, except
 * that Encapsulate and Expand change the integer box passed in.
 */
#include "foundation/math/MathExtensions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <boost/multiprecision/cpp_int.hpp>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "foundation/math/MathUtils.h"

namespace TarsinExtra {
namespace {

using engine::Bounds;
using engine::BoundsInt;
using engine::Mathf;
using engine::Rect;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using BigInteger = boost::multiprecision::cpp_int;

// Compared with a squared length, so it stands for a length of about 1e-5: (0.000005, 0, 0)
// squares to 2.5e-11 and counts as zero.
constexpr float kZeroSqrMagnitude = 9.99999944e-11f;

// A NaN value fails both comparisons and passes through unchanged.
float LimitComponent(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// Both -0 < 0 and NaN < 0 are false, which is why neither gets negated.
float AbsComponent(float value) { return value < 0 ? -value : value; }

// Exact up to an exponent of 19, the largest power of ten that fits 64 bits; FromDouble asks for
// 16 at most.
std::uint64_t PowerOfTen(int exponent) {
  std::uint64_t p = 1;
  for (int i = 0; i < exponent; ++i) p *= 10;
  return p;
}

// Joins the words as hi * 2^64 + mid * 2^32 + lo, so mid 1 and lo 5 give 4294967301. Sign and
// scale are left to the caller.
BigInteger Mantissa(const Decimal& d) {
  // The shifted-in bits are zero, so += sets them; |= with a plain integer trips a GCC 12
  // -Wmaybe-uninitialized false positive on Boost's temporary.
  BigInteger m = d.hi;
  m <<= 32;
  m += d.mid;
  m <<= 32;
  m += d.lo;
  return m;
}

}  // namespace

// ---- Decimal ----

std::optional<Decimal> Decimal::FromDouble(double value) {
  // Must come before the text step: infinities and NaN print without the 'e' that the digit loop
  // below needs in order to stop.
  if (!std::isfinite(value)) return std::nullopt;
  // Negative zero also compares equal to 0, so it loses its sign here.
  if (value == 0) return Decimal{};

  // 15 significant digits, correctly rounded from the binary value:
  // "d.dddddddddddddde[+-]x".
  char text[40];
  // to_chars writes no terminator; the digit loop ends at the 'e' and the exponent parse at
  // written.ptr. The longest text, such as -1.23456789012345e-300, takes 22 characters, so the
  // buffer has room to spare.
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
  if (written.ec != std::errc()) return std::nullopt;
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  // Gathers the 15 digits as one integer, skipping the point: 0.1 prints as 1.00000000000000e-01
  // and gives 100000000000000 with exponent -1, hence scale 15.
  std::uint64_t digits = 0;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  int exponent = 0;
  const char* exponentText = p + 1;
  // from_chars accepts a minus sign but not a plus, so the plus has to be stepped over.
  if (*exponentText == '+') ++exponentText;
  std::from_chars(exponentText, written.ptr, exponent);

  // value = digits * 10^(exponent - 14) = digits / 10^scale.
  int scale = 14 - exponent;
  // Values too small for 28 decimals lose their last digits here, in a second rounding after the
  // one to 15 digits.
  if (scale > kMaxScale) {
    const int drop = scale - kMaxScale;
    // digits < 10^15, so beyond 16 dropped places nothing rounds up.
    if (drop > 16) return Decimal{};
    const std::uint64_t divisor = PowerOfTen(drop);
    const std::uint64_t remainder = digits % divisor;
    digits /= divisor;
    const std::uint64_t half = divisor / 2;
    // Halves go to the even neighbour. For 1.5e-28 the scale is 42 and 14 digits are dropped,
    // leaving 1 with a remainder of exactly half; 1 is odd, so it becomes 2. For 2.5e-28 the kept
    // digit 2 is even and stays.
    if (remainder > half || (remainder == half && (digits & 1u) != 0)) ++digits;
    scale = kMaxScale;
    // Returns the plain zero, so a tiny negative value does not end up as a zero with the sign bit
    // set.
    if (digits == 0) return Decimal{};
  }
  // Brings the number to its shortest form: 0.1 goes from 100000000000000 at scale 15 to 1 at
  // scale 1. It stops at scale 0, because removing further zeros from a whole number would change
  // its value.
  while (scale > 0 && digits % 10 == 0) {
    digits /= 10;
    --scale;
  }

  BigInteger mantissa = digits;
  // A decimal cannot hold a negative scale, so the power of ten moves into the mantissa: 1e20
  // arrives as 10^14 with scale -6 and becomes 10^20 with scale 0. The big integer is needed
  // because the product can far exceed 64 bits.
  if (scale < 0) {
    mantissa *= boost::multiprecision::pow(BigInteger(10), static_cast<unsigned>(-scale));
    scale = 0;
  }
  // Any bit above the 96th means the value does not fit. 2^96 is about 7.92e28, so 7.9e28 passes
  // and 8e28 is refused.
  if ((mantissa >> 96) != 0) return std::nullopt;
  // Cuts out 32 bits at a time, index 0 being the lowest word, in the order FromParts takes them.
  const auto word = [&mantissa](int index) {
    const BigInteger w = (mantissa >> (32 * index)) & 0xFFFFFFFFu;
    return w.convert_to<std::uint32_t>();
  };
  return FromParts(word(0), word(1), word(2), negative, scale);
}

double Decimal::ToDouble() const {
  // ldexp puts each word at its binary place: mid 1 and lo 5 at scale 1 give 4294967301 / 10 =
  // 429496730.1.
  const double m = std::ldexp(static_cast<double>(hi), 64) + std::ldexp(static_cast<double>(mid), 32) +
                   static_cast<double>(lo);
  const double v = m / std::pow(10.0, Scale());
  return IsNegative() ? -v : v;
}

// ---- Vectors ----

Vector3 MathExtensions::Mult(Vector3 v, float x, float y, float z) { return {v.x * x, v.y * y, v.z * z}; }
Vector3 MathExtensions::Mult(Vector3 v, Vector3 other) { return Mult(v, other.x, other.y, other.z); }
Vector2 MathExtensions::Mult(Vector2 v, float x, float y) { return {v.x * x, v.y * y}; }
Vector2 MathExtensions::Mult(Vector2 v, Vector2 other) { return Mult(v, other.x, other.y); }

// Rounds twice, once for the reciprocal and once for the product, so the last bit can differ from
// a direct division.
Vector3 MathExtensions::Divide(Vector3 v, Vector3 other) {
  return Mult(v, 1.0f / other.x, 1.0f / other.y, 1.0f / other.z);
}
Vector2 MathExtensions::Divide(Vector2 v, Vector2 other) { return Mult(v, 1.0f / other.x, 1.0f / other.y); }

Vector3 MathExtensions::Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

bool MathExtensions::IsZero(Vector3 v) { return v.SqrMagnitude() < kZeroSqrMagnitude; }
bool MathExtensions::IsZero(Vector2 v) { return v.SqrMagnitude() < kZeroSqrMagnitude; }

Vector3 MathExtensions::Abs(Vector3 v) { return {AbsComponent(v.x), AbsComponent(v.y), AbsComponent(v.z)}; }
Vector2 MathExtensions::Abs(Vector2 v) { return {AbsComponent(v.x), AbsComponent(v.y)}; }

Vector3 MathExtensions::Clamp(Vector3 v, Vector3 min, Vector3 max) {
  return {LimitComponent(v.x, min.x, max.x), LimitComponent(v.y, min.y, max.y), LimitComponent(v.z, min.z, max.z)};
}
Vector2 MathExtensions::Clamp(Vector2 v, Vector2 min, Vector2 max) {
  return {LimitComponent(v.x, min.x, max.x), LimitComponent(v.y, min.y, max.y)};
}

Vector3Int MathExtensions::Rounded(Vector3 v) { return Vector3Int::RoundToInt(v); }
Vector3Int MathExtensions::Floored(Vector3 v) { return Vector3Int::FloorToInt(v); }
Vector3Int MathExtensions::Ceiled(Vector3 v) { return Vector3Int::CeilToInt(v); }
Vector2Int MathExtensions::Rounded(Vector2 v) { return Vector2Int::RoundToInt(v); }
Vector2Int MathExtensions::Floored(Vector2 v) { return Vector2Int::FloorToInt(v); }
Vector2Int MathExtensions::Ceiled(Vector2 v) { return Vector2Int::CeilToInt(v); }

// An enum value outside the three named ones rounds here, whereas MathUtils::ToInt truncates it.
Vector3Int MathExtensions::ToInt(Vector3 v, ToIntType type) {
  switch (type) {
    case ToIntType::Floored: return Floored(v);
    case ToIntType::Ceiled: return Ceiled(v);
    default: return Rounded(v);
  }
}
Vector2Int MathExtensions::ToInt(Vector2 v, ToIntType type) {
  switch (type) {
    case ToIntType::Floored: return Floored(v);
    case ToIntType::Ceiled: return Ceiled(v);
    default: return Rounded(v);
  }
}

// ---- Matrices ----

Vector3 MathExtensions::Position(const engine::Matrix4x4& m) { return {m.m03, m.m13, m.m23}; }

// Lengths carry no sign, so a mirrored axis comes out as a positive scale.
Vector3 MathExtensions::Scale(const engine::Matrix4x4& m) {
  return {m.GetColumn(0).Magnitude(), m.GetColumn(1).Magnitude(), m.GetColumn(2).Magnitude()};
}

// ---- Rectangles ----

std::array<Vector2, 4> MathExtensions::GetCorners(const Rect& r) {
  // Neighbouring entries share an edge, so walking the array traces the outline.
  return {Vector2(r.xMin(), r.yMin()), Vector2(r.xMin(), r.yMax()), Vector2(r.xMax(), r.yMax()),
          Vector2(r.xMax(), r.yMin())};
}

// Position and size are converted separately, so the far edge may differ from a converted xMax:
// xMin 0.6 and width 0.6 round to 1 and 1, ending at 2, though xMax 1.2 would round to 1.
engine::RectInt MathExtensions::ToRectInt(const Rect& r, ToIntType posType, ToIntType sizeType) {
  return {ToInt(Vector2(r.xMin(), r.yMin()), posType), ToInt(Vector2(r.width(), r.height()), sizeType)};
}

bool MathExtensions::Contains(const Rect& r, const Rect& smaller) {
  return r.Contains(smaller.min()) && r.Contains(smaller.max());
}

// The limits include the far edges, so the result may lie on xMax or yMax, which the half-open
// Contains test leaves out.
Vector2 MathExtensions::Clamp(const Rect& r, Vector2 v) {
  return {Mathf::Clamp(v.x, r.xMin(), r.xMax()), Mathf::Clamp(v.y, r.yMin(), r.yMax())};
}

Vector2 MathExtensions::InnerLerp(const Rect& r, float x, float y) {
  return {Mathf::Lerp(r.xMin(), r.xMax(), x), Mathf::Lerp(r.yMin(), r.yMax(), y)};
}
Vector2 MathExtensions::InnerLerp(const Rect& r, Vector2 v) { return InnerLerp(r, v.x, v.y); }

// Nothing sorts the inputs: on a width of 0 to 10, xMin 0.8 and xMax 0.2 give a start of 8 and a
// width of -6. ToPositive can turn such a result round.
Rect MathExtensions::InnerLerp(const Rect& r, float xMin, float yMin, float xMax, float yMax) {
  const Vector2 p1 = InnerLerp(r, xMin, yMin);
  return {p1, InnerLerp(r, xMax, yMax) - p1};
}

// The draws go into named locals because C++ leaves the evaluation order of function arguments
// open; drawing inside the call could swap x and y between compilers.
Vector2 MathExtensions::RandomPosition(const Rect& r) {
  const float a = engine::Random::value();
  const float b = engine::Random::value();
  return InnerLerp(r, a, b);
}
Vector2 MathExtensions::RandomPosition(const Rect& r, engine::RandomGenerator& random) {
  const float a = random.Value();
  const float b = random.Value();
  return InnerLerp(r, a, b);
}

Rect MathExtensions::FromCenter(const Rect& /*r*/, Vector2 center, Vector2 size) { return {center - size / 2.0f, size}; }

// Also covers the gap between separate rectangles: 0 to 2 joined with 5 to 6 gives 0 to 6.
Rect MathExtensions::Union(const Rect& r, const Rect& other) {
  const Vector2 lo = Vector2::Min(r.min(), other.min());
  const Vector2 hi = Vector2::Max(r.max(), other.max());
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// Edges are read from the untouched r while result changes, so the first setter cannot disturb the
// value the second one needs. With x 10 and width -4, xMin is 10 and xMax 6, and the result runs
// from 6 to 10.
Rect MathExtensions::ToPositive(const Rect& r) {
  Rect result = r;
  if (r.width() < 0) {
    result.SetXMin(r.xMax());
    result.SetXMax(r.xMin());
  }
  if (r.height() < 0) {
    result.SetYMin(r.yMax());
    result.SetYMax(r.yMin());
  }
  return result;
}

Rect MathExtensions::Scale(const Rect& r, float f) { return Scale(r, f, f); }
// A span of 0 to 10 scaled by 0.5 keeps its centre 5 and runs from 2.5 to 7.5.
Rect MathExtensions::Scale(const Rect& r, float fx, float fy) {
  return FromCenter(r, r.center(), {r.width() * fx, r.height() * fy});
}

Rect MathExtensions::Normalized(const Rect& r, float fx, float fy) {
  return {r.xMin() / fx, r.yMin() / fy, r.width() / fx, r.height() / fy};
}

Rect MathExtensions::Grown(const Rect& r, float f) { return Grown(r, Vector2(f, f)); }
// The size takes twice half because both sides move: 10 to 20 grown by 2 starts at 8 with size 14.
// A negative half shrinks the rectangle.
Rect MathExtensions::Grown(const Rect& r, Vector2 half) { return {r.min() - half, r.size() + half * 2.0f}; }

std::vector<Rect> MathExtensions::Split(const Rect& r, int cols, int rows) {
  const int c = Mathf::Max(1, cols);
  const int n = Mathf::Max(1, rows);
  const Vector2 s(r.width() / static_cast<float>(c), r.height() / static_cast<float>(n));
  std::vector<Rect> cells;
  // The counts are widened before multiplying, so the product is not computed in int.
  cells.reserve(static_cast<std::size_t>(c) * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < c; ++j) {
      // Centres are worked out from r's own min rather than from the previous cell, so rounding
      // does not pile up along a row. A width of 10 in 4 columns has cells of 2.5; column 1 is
      // centred at 3.75 and runs from 2.5 to 5.
      const Vector2 center(r.xMin() + (static_cast<float>(j) + 0.5f) * s.x,
                           r.yMin() + (static_cast<float>(i) + 0.5f) * s.y);
      cells.push_back(FromCenter(r, center, s));
    }
  }
  return cells;
}

std::vector<std::vector<Rect>> MathExtensions::Split2D(const Rect& r, int cols, int rows) {
  // The counts are limited here as well as in Split, since c is the row stride used to read its
  // result. With 3 columns and 2 rows, grid[2][1] is cells[1 * 3 + 2], the last one.
  const int c = Mathf::Max(1, cols);
  const int n = Mathf::Max(1, rows);
  const std::vector<Rect> cells = Split(r, c, n);
  std::vector<std::vector<Rect>> grid(static_cast<std::size_t>(c), std::vector<Rect>(static_cast<std::size_t>(n)));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < c; ++j) grid[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = cells[static_cast<std::size_t>(i * c + j)];
  }
  return grid;
}

// ---- Boxes ----

Rect MathExtensions::AsRect(const Bounds& b) {
  const Vector3 lo = b.min(), size = b.size();
  return {lo.x, lo.y, size.x, size.y};
}

Rect MathExtensions::AsRectTopDown(const Bounds& b) {
  const Vector3 lo = b.min(), size = b.size();
  return {lo.x, lo.z, size.x, size.z};
}

Vector3 MathExtensions::InnerLerp(const Bounds& b, float x, float y, float z) {
  const Vector3 lo = b.min(), hi = b.max();
  return {Mathf::Lerp(lo.x, hi.x, x), Mathf::Lerp(lo.y, hi.y, y), Mathf::Lerp(lo.z, hi.z, z)};
}

Vector3 MathExtensions::InnerLerpUnclamped(const Bounds& b, float x, float y, float z) {
  const Vector3 lo = b.min(), hi = b.max();
  return {Mathf::LerpUnclamped(lo.x, hi.x, x), Mathf::LerpUnclamped(lo.y, hi.y, y),
          Mathf::LerpUnclamped(lo.z, hi.z, z)};
}

// The unclamped form undoes InnerLerpUnclamped: on an axis from 0 to 10, position 12 gives 1.2,
// while the clamped form stops at 1.
Vector3 MathExtensions::InnerInverseLerp(const Bounds& b, Vector3 pos, bool clamped) {
  const Vector3 lo = b.min(), hi = b.max();
  if (clamped) {
    return {Mathf::InverseLerp(lo.x, hi.x, pos.x), Mathf::InverseLerp(lo.y, hi.y, pos.y),
            Mathf::InverseLerp(lo.z, hi.z, pos.z)};
  }
  return {MathUtils::InverseLerpUnclamped(lo.x, hi.x, pos.x), MathUtils::InverseLerpUnclamped(lo.y, hi.y, pos.y),
          MathUtils::InverseLerpUnclamped(lo.z, hi.z, pos.z)};
}

Vector3 MathExtensions::RandomPosition(const Bounds& b) {
  const float a = engine::Random::value();
  const float c = engine::Random::value();
  const float e = engine::Random::value();
  return InnerLerp(b, a, c, e);
}
// Three draws in the fixed order x, y, z, held in locals for the same reason as in the rectangle
// version; changing the order changes the points a given generator state yields.
Vector3 MathExtensions::RandomPosition(const Bounds& b, engine::RandomGenerator& random) {
  const float a = random.Value();
  const float c = random.Value();
  const float e = random.Value();
  return InnerLerp(b, a, c, e);
}

std::array<engine::Plane, 6> MathExtensions::GetPlanes(const Bounds& b, bool normalsInside) {
  // Three faces meet at lo and three at hi, so those two points are enough to place all six
  // planes; s just flips the normals.
  const float s = normalsInside ? -1.0f : 1.0f;
  const Vector3 lo = b.min(), hi = b.max();
  return {engine::Plane({-s, 0, 0}, lo), engine::Plane({0, 0, -s}, lo), engine::Plane({0, -s, 0}, lo),
          engine::Plane({s, 0, 0}, hi),  engine::Plane({0, 0, s}, hi),  engine::Plane({0, s, 0}, hi)};
}

bool MathExtensions::IntersectRayFromInside(const Bounds& b, const engine::Ray& ray, float& dist) {
  dist = 0.0f;
  // The search below relies on this test: from inside a convex box the first face plane ahead is
  // where the ray exits, which does not hold from outside. From the middle of a 10-unit cube along
  // +x, the face at x = 10 is hit at distance 5.
  if (!b.Contains(ray.origin)) return false;
  bool found = false;
  float nearest = 0.0f;
  for (const engine::Plane& plane : GetPlanes(b, true)) {
    float enter = 0.0f;
    // Raycast skips planes the ray runs parallel to and those behind it.
    if (!plane.Raycast(ray, enter)) continue;
    // nearest starts at 0, so without the found check no hit could ever replace it.
    if (!found || enter < nearest) nearest = enter;
    found = true;
  }
  if (found) dist = nearest;
  return true;
}

std::array<Vector3, 8> MathExtensions::GetCorners(const Bounds& b) {
  const Vector3 lo = b.min(), hi = b.max();
  // Read the index as three bits, x worth 4, y 2 and z 1, where a set bit picks hi: index 5 is
  // (hi.x, lo.y, hi.z).
  return {Vector3(lo.x, lo.y, lo.z), Vector3(lo.x, lo.y, hi.z), Vector3(lo.x, hi.y, lo.z), Vector3(lo.x, hi.y, hi.z),
          Vector3(hi.x, lo.y, lo.z), Vector3(hi.x, lo.y, hi.z), Vector3(hi.x, hi.y, lo.z), Vector3(hi.x, hi.y, hi.z)};
}

bool MathExtensions::Contains(const Bounds& b, const Bounds& another) {
  // Two opposite corners suffice because both boxes are aligned to the axes.
  return b.Contains(another.min()) && b.Contains(another.max());
}

// ---- Integer boxes ----

void MathExtensions::Encapsulate(BoundsInt& b, Vector3Int v) {
  // The max becomes v itself, not one past it: an axis from 0 to 2 taking in 5 then ends at 5.
  b.SetMinMax(Vector3Int::Min(v, b.min()), Vector3Int::Max(v, b.max()));
}

void MathExtensions::Expand(BoundsInt& b, int i) { Expand(b, Vector3Int(i, i, i)); }

// An axis from 0 to 4 expanded by 1 runs from -1 to 5, so the size grows by twice i.
void MathExtensions::Expand(BoundsInt& b, Vector3Int i) {
  b.SetMax(b.max() + i);
  b.SetMin(b.min() - i);
}

std::array<Vector3Int, 8> MathExtensions::GetCorners(const BoundsInt& b) {
  const Vector3Int lo = b.position, hi = b.position + b.size;
  return {Vector3Int(lo.x, lo.y, lo.z), Vector3Int(lo.x, lo.y, hi.z), Vector3Int(lo.x, hi.y, lo.z),
          Vector3Int(lo.x, hi.y, hi.z), Vector3Int(hi.x, lo.y, lo.z), Vector3Int(hi.x, lo.y, hi.z),
          Vector3Int(hi.x, hi.y, lo.z), Vector3Int(hi.x, hi.y, hi.z)};
}

// ---- Big integers ----

template <typename BigInt>
BigInt MathExtensions::Multiply(const BigInt& val, const Decimal& d) {
  // Multiplying first keeps the value exact until the single division at the end: 7 times 0.15 is
  // 7 * 15 = 105, then 105 / 100 gives 1. With -7 the result is -1, not -2.
  BigInt product = val * Mantissa(d);
  if (d.IsNegative()) product = -product;
  // cpp_int division truncates toward zero.
  return BigInt(product / boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(d.Scale())));
}

template <typename BigInt>
BigInt MathExtensions::LerpTo(const BigInt& val, const BigInt& to, const Decimal& d) {
  // d is not limited to 0..1, and a d of 1 lands exactly on to. Truncation leans toward val: from
  // 10 to 20 by 0.25 gives 12, from 20 to 10 gives 18.
  const BigInt difference = to - val;
  return BigInt(val + Multiply(difference, d));
}

// Callers in other source files link against these two instantiations, as the template bodies are
// visible only here.
template BigInteger MathExtensions::Multiply<BigInteger>(const BigInteger&, const Decimal&);
template BigInteger MathExtensions::LerpTo<BigInteger>(const BigInteger&, const BigInteger&, const Decimal&);

}  // namespace TarsinExtra
