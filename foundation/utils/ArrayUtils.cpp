/*
 * Maps a cell of a scaled grid back to the cell it shows, one axis at a time, and logs widths too
 * small to build a grid.
 */
#include "foundation/utils/ArrayUtils.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace TarsinExtra {
namespace {

// -1 stands for "no cell": outside the axis or not a number.
int SourceIndex(int index, float pivot, float scale, int size) {
  // Inverse of the scaling. With size 4 and pivot 2, scale 2 sends index 3 to 2.5, so cell 2;
  // scale 0.5 sends index 0 to -2, so -1.
  const float source = pivot + (static_cast<float>(index) - pivot) / scale;
  if (!std::isfinite(source)) return -1;
  const int cell = engine::Mathf::SaturatingToInt(source);
  return cell >= 0 && cell < size ? cell : -1;
}

}  // namespace

std::optional<engine::Vector2Int> ArrayUtils::ScaleSourceCell(int i, int j, int width, int height, float scale,
                                                              std::optional<engine::Vector2> normPivot) {
  const engine::Vector2 pivot = normPivot.value_or(engine::Vector2(0.5f, 0.5f));
  const int si = SourceIndex(i, pivot.x * static_cast<float>(width), scale, width);
  const int sj = SourceIndex(j, pivot.y * static_cast<float>(height), scale, height);
  if (si < 0 || sj < 0) return std::nullopt;
  return engine::Vector2Int(si, sj);
}

void ArrayUtils::ReportBadWidth(int width) {
  engine::Debug::LogError("ArrayUtils::To2D: width " + std::to_string(width) + " is below 1; the grid is empty");
}

}  // namespace TarsinExtra
