#include "foundation/math/ConvexHull.h"

using engine::Vector3;

namespace {

// Exact equality: a repeated point must not count as a step of the wrap.
bool SamePoint(Vector3 a, Vector3 b) { return a.x == b.x && a.z == b.z; }

float SqrDistanceXZ(Vector3 a, Vector3 b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  return dx * dx + dz * dz;
}

// The first point with the smallest x that is a corner of the hull: the
// lowest or highest z among the points sharing that x. A point between them
// lies on the hull's left edge, and a wrap started there never comes back.
std::size_t StartIndex(std::span<const Vector3> points) {
  float minX = points[0].x;
  for (const Vector3& p : points) minX = p.x < minX ? p.x : minX;
  bool seen = false;
  float zLow = 0, zHigh = 0;
  for (const Vector3& p : points) {
    if (p.x != minX) continue;
    zLow = seen && zLow < p.z ? zLow : p.z;
    zHigh = seen && zHigh > p.z ? zHigh : p.z;
    seen = true;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].x == minX && (points[i].z == zLow || points[i].z == zHigh)) return i;
  }
  return 0;  // only when a coordinate is NaN
}

}  // namespace

int ConvexHull::Orientation(Vector3 p, Vector3 q, Vector3 r) {
  const float v = (q.z - p.z) * (r.x - q.x) - (q.x - p.x) * (r.z - q.z);
  if (v == 0) return 0;
  return v > 0 ? 1 : 2;
}

std::optional<std::vector<Vector3>> ConvexHull::Compute(std::span<const Vector3> points) {
  const std::size_t n = points.size();
  if (n < 3) return std::nullopt;
  const std::size_t start = StartIndex(points);
  std::vector<Vector3> hull;
  std::size_t p = start;
  // A hull has at most n corners; the bound also ends the wrap on NaN input.
  for (std::size_t step = 0; step < n; ++step) {
    hull.push_back(points[p]);
    std::size_t q = (p + 1) % n;
    for (std::size_t i = 0; i < n; ++i) {
      if (SamePoint(points[i], points[p])) continue;
      if (SamePoint(points[q], points[p])) {
        q = i;
        continue;
      }
      const int turn = Orientation(points[p], points[i], points[q]);
      // Of collinear candidates the farthest wins, so the wrap steps from
      // corner to corner and never onto a point inside an edge.
      if (turn == 2 || (turn == 0 && SqrDistanceXZ(points[p], points[i]) > SqrDistanceXZ(points[p], points[q]))) q = i;
    }
    p = q;
    if (SamePoint(points[p], points[start])) break;
  }
  return hull;
}
