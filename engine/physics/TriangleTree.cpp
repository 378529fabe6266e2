/*
 * Builds a binary tree of boxes over copied triangles and finds the nearest front face a ray
 * meets. Build stores corners and centres, then BuildNode reorders order_ so that each node covers
 * one unbroken range of it, and appends nodes depth first. Raycast relies on that layout, starts
 * at node 0 and changes no member; before a Build with triangles it answers false.
 */
#include "engine/physics/TriangleTree.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
constexpr int kLeafSize = 4;
// Deep enough for any mesh that fits in memory: the median split halves
// each level, and the walk's stack holds one entry per level.
constexpr int kMaxDepth = 48;
}  // namespace

void TriangleTree::Clear() {
  corners_.clear();
  centres_.clear();
  order_.clear();
  nodes_.clear();
  bounds_ = Bounds();
}

void TriangleTree::Build(std::span<const Vector3> vertices, std::span<const int> indices) {
  Clear();
  const std::size_t triangles = indices.size() / 3;
  corners_.reserve(triangles * 3);
  centres_.reserve(triangles);
  for (std::size_t i = 0; i < triangles; ++i) {
    const Vector3 a = vertices[static_cast<std::size_t>(indices[3 * i])];
    const Vector3 b = vertices[static_cast<std::size_t>(indices[3 * i + 1])];
    const Vector3 c = vertices[static_cast<std::size_t>(indices[3 * i + 2])];
    corners_.insert(corners_.end(), {a, b, c});
    centres_.push_back((a + b + c) / 3.0f);
  }
  if (triangles == 0) return;
  order_.resize(triangles);
  for (std::size_t i = 0; i < triangles; ++i) order_[i] = static_cast<int>(i);
  // Only an estimate: ten triangles split into 5 and 5, then 2, 3, 2 and 3, which makes 7 nodes
  // where 6 were reserved.
  nodes_.reserve(2 * triangles / kLeafSize + 1);
  BuildNode(0, static_cast<int>(triangles), 0);
  bounds_.SetMinMax(nodes_[0].lo, nodes_[0].hi);
}

int TriangleTree::BuildNode(int first, int count, int depth) {
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back({});
  Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
  Vector3 centreLo = lo, centreHi = hi;
  for (int i = first; i < first + count; ++i) {
    const auto triangle = static_cast<std::size_t>(order_[static_cast<std::size_t>(i)]);
    for (std::size_t k = 0; k < 3; ++k) {
      lo = Vector3::Min(lo, corners_[3 * triangle + k]);
      hi = Vector3::Max(hi, corners_[3 * triangle + k]);
    }
    centreLo = Vector3::Min(centreLo, centres_[triangle]);
    centreHi = Vector3::Max(centreHi, centres_[triangle]);
  }
  // Nodes are reached by index because a push_back in the recursion may move the array and leave a
  // reference dangling.
  nodes_[static_cast<std::size_t>(index)].lo = lo;
  nodes_[static_cast<std::size_t>(index)].hi = hi;
  const Vector3 spread = centreHi - centreLo;
  // Centres that coincide cannot be split along any axis, so such a leaf may hold more than
  // kLeafSize triangles.
  if (count <= kLeafSize || depth >= kMaxDepth || spread == Vector3::zero) {
    nodes_[static_cast<std::size_t>(index)].first = first;
    nodes_[static_cast<std::size_t>(index)].count = count;
    return index;
  }
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  const int half = count / 2;
  const auto begin = order_.begin() + first;
  // Puts the median centre in place with no larger one before it, without a full sort. Count is
  // above kLeafSize here, so neither half is empty: 5 triangles give 2 and 3.
  std::nth_element(begin, begin + half, begin + count, [this, axis](int a, int b) {
    return centres_[static_cast<std::size_t>(a)][axis] < centres_[static_cast<std::size_t>(b)][axis];
  });
  // The first half must be built before the second: its node then lands at index + 1, where
  // Raycast looks for it.
  BuildNode(first, half, depth + 1);
  const int right = BuildNode(first + half, count - half, depth + 1);
  nodes_[static_cast<std::size_t>(index)].right = right;
  return index;
}

bool TriangleTree::HitsBox(const Node& node, const Vector3& origin, const Vector3& inverse, float maxT) const {
  float enter = 0, exit = maxT;
  for (int axis = 0; axis < 3; ++axis) {
    // A direction component of 0 has an infinite inverse, and 0 times infinity below would give
    // NaN.
    if (!std::isfinite(inverse[axis])) {
      // Parallel to this pair of faces: inside the slab or never.
      if (origin[axis] < node.lo[axis] || origin[axis] > node.hi[axis]) return false;
      continue;
    }
    float t0 = (node.lo[axis] - origin[axis]) * inverse[axis];
    float t1 = (node.hi[axis] - origin[axis]) * inverse[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = Mathf::Max(enter, t0);
    exit = Mathf::Min(exit, t1);
    // Equality passes, so a box entered exactly at the best distance is still searched for a tied
    // triangle.
    if (enter > exit) return false;
  }
  return true;
}

bool TriangleTree::Raycast(const Vector3& origin, const Vector3& direction, float maxT, Hit& hit) const {
  if (nodes_.empty()) return false;
  const Vector3 inverse(1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z);
  // Popping an inner node and pushing two children adds one entry per level, so at most kMaxDepth
  // + 1 are waiting.
  std::array<int, kMaxDepth + 2> stack;
  int top = 0;
  stack[static_cast<std::size_t>(top++)] = 0;
  bool found = false;
  float best = maxT;
  while (top > 0) {
    const Node& node = nodes_[static_cast<std::size_t>(stack[static_cast<std::size_t>(--top)])];
    if (!HitsBox(node, origin, inverse, best)) continue;
    if (node.count == 0) {
      const int self = static_cast<int>(&node - nodes_.data());
      // The second child goes in first so that the first is popped next. The order ignores
      // distance; the shrinking best distance prunes the rest.
      stack[static_cast<std::size_t>(top++)] = node.right;
      stack[static_cast<std::size_t>(top++)] = self + 1;
      continue;
    }
    for (int i = node.first; i < node.first + node.count; ++i) {
      const int triangle = order_[static_cast<std::size_t>(i)];
      const Vector3& a = corners_[3 * static_cast<std::size_t>(triangle)];
      const Vector3 e1 = corners_[3 * static_cast<std::size_t>(triangle) + 1] - a;
      const Vector3 e2 = corners_[3 * static_cast<std::size_t>(triangle) + 2] - a;
      const Vector3 p = Vector3::Cross(direction, e2);
      // det = -dot(direction, e1 x e2): positive exactly for a face turned towards the ray.
      const float det = Vector3::Dot(e1, p);
      // Written as a negation so that NaN is skipped along with back faces and rays parallel to
      // the triangle.
      if (!(det > 0)) continue;
      const Vector3 s = origin - a;
      const float u = Vector3::Dot(s, p) / det;
      if (u < 0 || u > 1) continue;
      const Vector3 q = Vector3::Cross(s, e1);
      const float v = Vector3::Dot(direction, q) / det;
      if (v < 0 || u + v > 1) continue;
      const float t = Vector3::Dot(e2, q) / det;
      if (!(t >= 0) || t > best) continue;
      // The found test comes first because hit holds the caller's values until a triangle is
      // accepted.
      if (found && t == best && triangle > hit.triangle) continue;  // ties go to the lower triangle
      found = true;
      best = t;
      hit = {t, triangle, u, v};
    }
  }
  return found;
}

}  // namespace engine
