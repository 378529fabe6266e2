#pragma once
// TarsinExtra::PathGroup: a set of polylines in space, each an ordered list
// of points. ProcessedPathGroup measures it by arc length.

#include <vector>

#include "engine/math/Vector3.h"

namespace TarsinExtra {

class PathGroup {
 public:
  class Path {
   public:
    std::vector<engine::Vector3> points;
  };

  // One point of the group with where it sits: its path and its index there.
  class PointDetail {
   public:
    engine::Vector3 position;
    int pathIndex = 0;
    int pointIndex = 0;
  };

  std::vector<Path> paths;

  // Every point of every path, paths in order, as a new list.
  std::vector<PointDetail> ExplodeGroup() const;
  // The same appended to `into`, which is not cleared first.
  void ExplodeGroup(std::vector<PointDetail>& into) const;
};

}  // namespace TarsinExtra
