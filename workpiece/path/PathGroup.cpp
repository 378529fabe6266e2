/*
 * Flattens the polylines into one run of points, tagging each with its zero-based path and point
 * index; the returning overload fills a fresh list through the appending one, and an empty path
 * adds nothing.
 */
#include "workpiece/path/PathGroup.h"

namespace TarsinExtra {

std::vector<PathGroup::PointDetail> PathGroup::ExplodeGroup() const {
  std::vector<PointDetail> list;
  ExplodeGroup(list);
  return list;
}

void PathGroup::ExplodeGroup(std::vector<PointDetail>& into) const {
  for (std::size_t p = 0; p < paths.size(); ++p) {
    const std::vector<engine::Vector3>& points = paths[p].points;
    for (std::size_t i = 0; i < points.size(); ++i)
      into.push_back(PointDetail{points[i], static_cast<int>(p), static_cast<int>(i)});
  }
}

}  // namespace TarsinExtra
