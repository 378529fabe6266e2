/*
 * Wraps, snaps and rescales numbers, and carries cells from one grid size to another. ScaleIndex
 * chains the grid steps: IndexToCoords splits an index into column and row, ScaleCoords rescales
 * both through ScaleAxis and ToInt, and the result is flattened with the new width. Index
 * arithmetic goes through unsigned helpers, since signed overflow is undefined in C++. No state is
 * kept between calls.
 */
#include "foundation/math/MathUtils.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Mathf.h"

namespace TarsinExtra {
namespace {

using engine::Mathf;
using engine::Vector2Int;

// 32-bit arithmetic that wraps around instead of overflowing.
int WrappingMul(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }
int WrappingAdd(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
int WrappingSub(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }

// Multiplies before dividing so the fraction survives for ToInt: coordinate 7 from size 10 to size
// 4 is 28 / 10 = 2.8, which floors to 2.
int ScaleAxis(int coord, int from, int to, MathExtensions::ToIntType type) {
  if (from == 0) return 0;
  return MathUtils::ToInt(static_cast<float>(WrappingMul(coord, to)) / static_cast<float>(from), type);
}

}  // namespace

float MathUtils::InverseLerpUnclamped(float a, float b, float x) {
  if (a != b) return (x - a) / (b - a);
  return (x - a) * std::numeric_limits<float>::infinity();
}

float MathUtils::StepSnap(float from, float to, float value, int steps) {
  const int divisions = WrappingSub(steps, 1);
  if (divisions == 0) return std::numeric_limits<float>::quiet_NaN();
  const float t = Mathf::InverseLerp(from, to, value);
  // From 0 to 10 in 5 steps there are 4 divisions: value 6 gives t 0.6 and k 2.4, which rounds to
  // 2, so f is 0.5 and the result 5.
  const float k = t * static_cast<float>(divisions);
  const double r = std::nearbyint(static_cast<double>(k));
  const float f = Mathf::Clamp01(static_cast<float>(r / divisions));
  return from + (to - from) * f;
}

int MathUtils::Repeat(int value, int count) {
  if (count < 1) return 0;
  // The same result as adding count until the value is no longer negative.
  const int r = value % count;
  // In C++ the remainder takes the sign of the dividend: -1 % 5 is -1 and becomes 4, while -5 % 5
  // is 0 and stays.
  return r < 0 ? r + count : r;
}

float MathUtils::PingPong(float value, int max) {
  if (max < 1) return 0.0f;
  // a numbers the stretch of length max that value lies in; odd stretches rise and even ones fall.
  // With max 3, value 4 is in stretch 2 and gives 6 - 4 = 2, and value 7 is in stretch 3 and gives
  // 7 - 6 = 1.
  const int a = Mathf::CeilToInt(value / static_cast<float>(max));
  // 64-bit, so a huge value cannot overflow the product.
  const auto maxL = static_cast<std::int64_t>(max);
  // Tests against 0 rather than 1 because a negative odd a leaves -1.
  if (a % 2 != 0) return value - static_cast<float>(maxL * (static_cast<std::int64_t>(a) - 1));
  return static_cast<float>(maxL * a) - value;
}

int MathUtils::PositiveIntPow(int i, int p) {
  std::uint32_t value = static_cast<std::uint32_t>(i);
  for (int n = 0; n < p; ++n) {
    const std::uint32_t squared = value * value;
    // Squaring modulo 2^32 settles on a fixed point (0 or 1) within 32 steps;
    // once there, the remaining steps change nothing.
    if (squared == value) break;
    value = squared;
  }
  return static_cast<int>(value);
}

// Height 8 at x = 0.25 gives 8 - 4 * 8 * 0.0625 = 6. Beyond 0 and 1 the curve turns negative for a
// positive height.
float MathUtils::GetNormalizedBellHeight(float topHeight, float x) {
  const float d = x - 0.5f;
  return topHeight - 4.0f * topHeight * d * d;
}

bool MathUtils::CalculateIdealCount(float availableSpace, float minSize, float maxSize, int defaultCount, int& count,
                                    float& size) {
  // The largest size gives the fewest items and the smallest size the most. Space 90 with sizes 20
  // to 30 allows 3 to 4, so a default of 6 becomes 4 items of 22.5 and the call returns false.
  const int lo = Mathf::FloorToInt(availableSpace / maxSize);
  const int hi = Mathf::FloorToInt(availableSpace / minSize);
  if (defaultCount < lo) {
    count = lo;
  } else if (defaultCount > hi) {
    count = hi;
  } else {
    count = defaultCount;
  }
  size = availableSpace / static_cast<float>(count);
  return lo <= defaultCount && defaultCount <= hi;
}

int MathUtils::ToInt(float f, ToIntType type) {
  switch (type) {
    case ToIntType::Floored:
      return Mathf::FloorToInt(f);
    case ToIntType::Ceiled:
      return Mathf::CeilToInt(f);
    case ToIntType::Rounded:
      return Mathf::RoundToInt(f);
  }
  return Mathf::SaturatingToInt(f);
}

Vector2Int MathUtils::IndexToCoords(int i, int w) {
  if (w == 0) return {i, 0};
  // 64-bit, since the lowest int divided by -1 does not fit an int.
  const std::int64_t q = static_cast<std::int64_t>(i) / w;
  const auto qWrapped = static_cast<int>(static_cast<std::uint32_t>(q));
  // Index 7 at width 3 gives column 1, row 2. A negative index keeps a negative column: -1 gives
  // (-1, 0).
  return {WrappingSub(i, WrappingMul(w, qWrapped)), qWrapped};
}

int MathUtils::CoordsToIndex(Vector2Int v, int w) { return WrappingAdd(v.x, WrappingMul(w, v.y)); }

int MathUtils::CoordsToIndex(int x, int y, int w) { return WrappingAdd(x, WrappingMul(y, w)); }

Vector2Int MathUtils::ScaleCoords(Vector2Int coords, Vector2Int sizeFrom, Vector2Int sizeTo, ToIntType toIntType) {
  // Skips the float step, which would round large coordinates, and keeps coords even where both
  // sizes are zero.
  if (sizeFrom.x == sizeTo.x && sizeFrom.y == sizeTo.y) return coords;
  return {ScaleAxis(coords.x, sizeFrom.x, sizeTo.x, toIntType), ScaleAxis(coords.y, sizeFrom.y, sizeTo.y, toIntType)};
}

int MathUtils::ScaleIndex(int i, Vector2Int sizeFrom, Vector2Int sizeTo, ToIntType toIntType) {
  // Index 7 on a 4 by 4 grid is cell (3, 1); on 8 by 8 it becomes (6, 2), index 6 + 8 * 2 = 22.
  const Vector2Int scaled = ScaleCoords(IndexToCoords(i, sizeFrom.x), sizeFrom, sizeTo, toIntType);
  return WrappingAdd(scaled.x, WrappingMul(sizeTo.x, scaled.y));
}

}  // namespace TarsinExtra
