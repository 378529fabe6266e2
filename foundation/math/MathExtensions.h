#pragma once
// Extensions of the engine's value types, as static functions taking the
// value first: vectors, 4x4 matrices, rectangles, boxes and integer boxes,
// plus the exact scaling of big integers by a 128-bit decimal.
//
// ToIntType says how a float becomes an integer throughout the library:
// floor, ceiling, or the nearest integer with halves going to the even
// neighbour. Every float-to-int conversion here saturates (NaN gives 0).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/BoundsInt.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

namespace engine { class RandomGenerator; }

namespace TarsinExtra {

// The standard 128-bit decimal: a 96-bit unsigned mantissa in three 32-bit
// words, and a flags word holding the sign (bit 31) and the power-of-ten
// scale (bits 16 to 23, 0 to 28). Its value is +-mantissa / 10^scale.
struct Decimal {
  std::uint32_t lo = 0;
  std::uint32_t mid = 0;
  std::uint32_t hi = 0;
  std::uint32_t flags = 0;

  static constexpr int kMaxScale = 28;

  // A scale above 28 is limited to 28.
  static constexpr Decimal FromParts(std::uint32_t loWord, std::uint32_t midWord, std::uint32_t hiWord,
                                     bool negative, int scale) {
    const auto s = static_cast<std::uint32_t>(scale < 0 ? 0 : (scale > kMaxScale ? kMaxScale : scale));
    return {loWord, midWord, hiWord, (negative ? 0x80000000u : 0u) | (s << 16)};
  }
  // A double taken as a decimal: rounded to 15 significant digits (halves
  // to even), then to at most 28 decimals; trailing zeros are dropped.
  // Nothing for NaN, infinities and magnitudes of 2^96 or more, which the
  // 96-bit mantissa cannot hold.
  static std::optional<Decimal> FromDouble(double value);

  constexpr bool IsNegative() const { return (flags & 0x80000000u) != 0; }
  constexpr int Scale() const { return static_cast<int>((flags >> 16) & 0xFFu); }
  // The nearest double (for display and tests).
  double ToDouble() const;
};

class MathExtensions {
 public:
  enum class ToIntType : int { Floored = 0, Ceiled = 1, Rounded = 2 };

  // Vectors. Each 2-vector form does on x and y what the 3-vector form does.
  static engine::Vector3 Mult(engine::Vector3 v, float x, float y, float z);
  static engine::Vector3 Mult(engine::Vector3 v, engine::Vector3 other);
  static engine::Vector2 Mult(engine::Vector2 v, float x, float y);
  static engine::Vector2 Mult(engine::Vector2 v, engine::Vector2 other);
  // Times the reciprocals: a zero component gives an infinite or NaN one.
  static engine::Vector3 Divide(engine::Vector3 v, engine::Vector3 other);
  static engine::Vector2 Divide(engine::Vector2 v, engine::Vector2 other);
  // (x, 0, z).
  static engine::Vector3 Flat(engine::Vector3 v);
  // Squared length below 1e-10 (9.99999944e-11 in single precision).
  static bool IsZero(engine::Vector3 v);
  static bool IsZero(engine::Vector2 v);
  // -0 and NaN components stay as they are.
  static engine::Vector3 Abs(engine::Vector3 v);
  static engine::Vector2 Abs(engine::Vector2 v);
  // Per component: below min gives min, otherwise above max gives max.
  static engine::Vector3 Clamp(engine::Vector3 v, engine::Vector3 min, engine::Vector3 max);
  static engine::Vector2 Clamp(engine::Vector2 v, engine::Vector2 min, engine::Vector2 max);
  // Rounded sends halves to the even neighbour.
  static engine::Vector3Int Rounded(engine::Vector3 v);
  static engine::Vector3Int Floored(engine::Vector3 v);
  static engine::Vector3Int Ceiled(engine::Vector3 v);
  static engine::Vector2Int Rounded(engine::Vector2 v);
  static engine::Vector2Int Floored(engine::Vector2 v);
  static engine::Vector2Int Ceiled(engine::Vector2 v);
  // Floored, Ceiled, and Rounded for every other value.
  static engine::Vector3Int ToInt(engine::Vector3 v, ToIntType type);
  static engine::Vector2Int ToInt(engine::Vector2 v, ToIntType type);

  // Matrices. The translation (m03, m13, m23).
  static engine::Vector3 Position(const engine::Matrix4x4& m);
  // Lengths of columns 0, 1 and 2, each taken with all four rows.
  static engine::Vector3 Scale(const engine::Matrix4x4& m);

  // Rectangles. Corners (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin).
  static std::array<engine::Vector2, 4> GetCorners(const engine::Rect& r);
  static engine::RectInt ToRectInt(const engine::Rect& r, ToIntType posType = ToIntType::Rounded,
                                   ToIntType sizeType = ToIntType::Rounded);
  // Both corners of `smaller` by the half-open point test, so a rectangle of
  // positive size does not contain itself.
  static bool Contains(const engine::Rect& r, const engine::Rect& smaller);
  static engine::Vector2 Clamp(const engine::Rect& r, engine::Vector2 v);
  // The point at normalized (x, y), each limited to [0, 1].
  static engine::Vector2 InnerLerp(const engine::Rect& r, float x, float y);
  static engine::Vector2 InnerLerp(const engine::Rect& r, engine::Vector2 v);
  // The sub-rectangle given in normalized coordinates.
  static engine::Rect InnerLerp(const engine::Rect& r, float xMin, float yMin, float xMax, float yMax);
  // Draws x, then y, from the engine's random numbers (or from `random`).
  static engine::Vector2 RandomPosition(const engine::Rect& r);
  static engine::Vector2 RandomPosition(const engine::Rect& r, engine::RandomGenerator& random);
  // The receiver is not read.
  static engine::Rect FromCenter(const engine::Rect& r, engine::Vector2 center, engine::Vector2 size);
  static engine::Rect Union(const engine::Rect& r, const engine::Rect& other);
  // Swaps min and max on an axis of negative size.
  static engine::Rect ToPositive(const engine::Rect& r);
  // Scaled about its centre.
  static engine::Rect Scale(const engine::Rect& r, float f);
  static engine::Rect Scale(const engine::Rect& r, float fx, float fy);
  // Every field divided: (xMin / fx, yMin / fy, width / fx, height / fy).
  static engine::Rect Normalized(const engine::Rect& r, float fx, float fy);
  // Grown by `half` on every side.
  static engine::Rect Grown(const engine::Rect& r, float f);
  static engine::Rect Grown(const engine::Rect& r, engine::Vector2 half);
  // rows * cols equal cells (each count at least 1), row-major: cell (j, i)
  // at index i * cols + j.
  static std::vector<engine::Rect> Split(const engine::Rect& r, int cols = 1, int rows = 1);
  // The same cells indexed [column][row].
  static std::vector<std::vector<engine::Rect>> Split2D(const engine::Rect& r, int cols = 1, int rows = 1);

  // Boxes. (min.x, min.y, size.x, size.y).
  static engine::Rect AsRect(const engine::Bounds& b);
  // (min.x, min.z, size.x, size.z): the box seen from above.
  static engine::Rect AsRectTopDown(const engine::Bounds& b);
  static engine::Vector3 InnerLerp(const engine::Bounds& b, float x, float y, float z);
  static engine::Vector3 InnerLerpUnclamped(const engine::Bounds& b, float x, float y, float z);
  // Per axis the normalized position of pos. Unclamped, a flat axis gives
  // (pos - min) times +infinity (NaN at min); clamped it gives 0 there.
  static engine::Vector3 InnerInverseLerp(const engine::Bounds& b, engine::Vector3 pos, bool clamped = false);
  static engine::Vector3 RandomPosition(const engine::Bounds& b);
  static engine::Vector3 RandomPosition(const engine::Bounds& b, engine::RandomGenerator& random);
  // Left, back, down through min, then right, forward, up through max;
  // normals point out of the box unless normalsInside.
  static std::array<engine::Plane, 6> GetPlanes(const engine::Bounds& b, bool normalsInside = false);
  // False with dist 0 when the ray starts outside the box. Otherwise true,
  // with dist the distance to where the ray leaves it (0 when no face is
  // ahead of it).
  static bool IntersectRayFromInside(const engine::Bounds& b, const engine::Ray& ray, float& dist);
  // The 8 corners, x varying slowest and z fastest.
  static std::array<engine::Vector3, 8> GetCorners(const engine::Bounds& b);
  // Both corners of `another` by the box's own point test (faces inside).
  static bool Contains(const engine::Bounds& b, const engine::Bounds& another);

  // Integer boxes. Grows b to take in v.
  static void Encapsulate(engine::BoundsInt& b, engine::Vector3Int v);
  // Moves the max by i, then the min by -i.
  static void Expand(engine::BoundsInt& b, int i);
  static void Expand(engine::BoundsInt& b, engine::Vector3Int i);
  // The 8 corners of min and max, x varying slowest and z fastest.
  static std::array<engine::Vector3Int, 8> GetCorners(const engine::BoundsInt& b);

  // Big integers: val * d truncated toward zero, exactly. Defined for
  // boost::multiprecision::cpp_int only, in MathExtensions.cpp, so that
  // this header does not cost every includer Boost.Multiprecision's
  // compile time; include <boost/multiprecision/cpp_int.hpp> to call them.
  template <typename BigInteger>
  static BigInteger Multiply(const BigInteger& val, const Decimal& d);
  // val + Multiply(to - val, d).
  template <typename BigInteger>
  static BigInteger LerpTo(const BigInteger& val, const BigInteger& to, const Decimal& d);
};

}  // namespace TarsinExtra
