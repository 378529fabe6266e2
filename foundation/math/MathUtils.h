#pragma once
// Small numeric helpers: wrapping and ping-pong of indices, snapping to
// steps, float-to-int by a chosen mode, and the flat-index <-> cell
// conversions of row-major grids (index = x + y * width), including the
// re-mapping of cells between grids of different sizes.
//
// Integer products wrap at 32 bits instead of overflowing, and every
// float-to-int conversion saturates (NaN gives 0).

#include "engine/math/Vector2Int.h"
#include "foundation/math/MathExtensions.h"

namespace TarsinExtra {

class MathUtils {
 public:
  using ToIntType = MathExtensions::ToIntType;

  // (x - a) / (b - a); when a == b, (x - a) times +infinity: +inf above a,
  // -inf below, NaN at a.
  static float InverseLerpUnclamped(float a, float b, float x);
  // `value` snapped to the nearest of `steps` evenly spaced values from
  // `from` to `to`. One step has no spacing: the result is NaN.
  static float StepSnap(float from, float to, float value, int steps);
  // `value` wrapped into [0, count); 0 when count < 1.
  static int Repeat(int value, int count);
  // Triangle wave of period 2 * max in [0, max]; 0 when max < 1.
  static float PingPong(float value, int max);
  // `i` squared `p` times (i to the power 2^p), wrapping at 32 bits; `i`
  // itself when p < 1.
  static int PositiveIntPow(int i, int p);
  // topHeight - 4 * topHeight * (x - 0.5)^2: 0 at x = 0 and 1, topHeight at 0.5.
  static float GetNormalizedBellHeight(float topHeight, float x);
  // How many items of a size between minSize and maxSize fill
  // availableSpace, as near to defaultCount as allowed; true when
  // defaultCount itself fits.
  static bool CalculateIdealCount(float availableSpace, float minSize, float maxSize, int defaultCount, int& count,
                                  float& size);
  // Floored, Ceiled, Rounded (halves to even); any other value truncates
  // toward zero.
  static int ToInt(float f, ToIntType type);

  // (i - w * q, q) with q = i / w truncated toward zero. A zero width gives
  // (i, 0): one unbounded row, so CoordsToIndex still gives i back.
  static engine::Vector2Int IndexToCoords(int i, int w);
  static int CoordsToIndex(engine::Vector2Int v, int w);
  static int CoordsToIndex(int x, int y, int w);

  // The cell of the sizeTo grid that holds the corresponding point of cell
  // `coords` of the sizeFrom grid: coords * sizeTo / sizeFrom per axis,
  // converted by toIntType; `coords` unchanged when the sizes are equal. An
  // axis of zero source size has no cells to map from and gives 0.
  static engine::Vector2Int ScaleCoords(engine::Vector2Int coords, engine::Vector2Int sizeFrom,
                                        engine::Vector2Int sizeTo, ToIntType toIntType = ToIntType::Floored);
  static int ScaleIndex(int i, engine::Vector2Int sizeFrom, engine::Vector2Int sizeTo,
                        ToIntType toIntType = ToIntType::Floored);
};

}  // namespace TarsinExtra
