#pragma once
// A bounding-volume tree over a mesh's triangles, for ray casts against mesh
// colliders: triangles split at the median of their centres along the
// longest axis until a leaf holds a few. Built once per mesh version; a cast
// walks it with a fixed stack and allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class TriangleTree {
 public:
  struct Hit {
    float t = 0;
    int triangle = -1;
    float u = 0;  // weight of the second corner
    float v = 0;  // weight of the third corner
  };

  // `indices` holds three vertex indices per triangle, all in range.
  void Build(std::span<const Vector3> vertices, std::span<const int> indices);
  void Clear();

  // The nearest front face (clockwise as seen from the ray's origin) of
  // origin + t * direction with 0 <= t <= maxT.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxT, Hit& hit) const;

  // The box around every vertex of a triangle; empty when there are none.
  const Bounds& bounds() const { return bounds_; }
  int triangleCount() const { return static_cast<int>(corners_.size() / 3); }

 private:
  struct Node {
    Vector3 lo, hi;
    int first = 0;  // into order_
    int count = 0;  // triangles of a leaf; 0 for an inner node
    int right = 0;  // an inner node's second child; the first follows the node
  };

  int BuildNode(int first, int count, int depth);
  bool HitsBox(const Node& node, const Vector3& origin, const Vector3& inverse, float maxT) const;

  std::vector<Vector3> corners_;    // three per triangle
  std::vector<Vector3> centres_;    // one per triangle
  std::vector<int> order_;          // triangle numbers, grouped by leaf
  std::vector<Node> nodes_;
  Bounds bounds_;
};

}  // namespace engine
