/*
 * Measures distances, finds crossings and reshapes polygons, keeping no state between calls. Line
 * and segment distances rest on the closest-point functions, and the segment versions reuse the
 * line versions. Crossings start from unbounded lines, and the segment forms then discard a point
 * outside the segments' boxes. The polygon functions build on both: winding picks the outward
 * side, which in turn drives the outline of a polyline, while self-crossings are cut out with the
 * segment test.
 */
#include "foundation/math/Math2DUtils.h"

#include <algorithm>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "foundation/math/MathExtensions.h"

namespace TarsinExtra {
namespace {

using engine::Mathf;
using engine::Rect;
using engine::Vector2;
using engine::Vector2Int;

// Index i wrapped into [0, n), n > 0.
std::size_t Wrap(std::ptrdiff_t i, std::size_t n) {
  const auto count = static_cast<std::ptrdiff_t>(n);
  // The remainder takes the sign of i, so -1 with n = 5 gives -1 and needs the count added to
  // become 4.
  const std::ptrdiff_t r = i % count;
  return static_cast<std::size_t>(r < 0 ? r + count : r);
}

// The previous vertex of vertex i of a closed polygon of n vertices.
std::size_t Previous(std::size_t i, std::size_t n) { return i == 0 ? n - 1 : i - 1; }

// The x tests keep zero out of the divisors. Sign does not matter: (1, 2) and (-2, -4) both have
// slope 2 and count as parallel.
bool SlopesParallel(Vector2 u1, Vector2 u2) {
  return (u1.x == 0 && u2.x == 0) || (u1.x != 0 && u2.x != 0 && u1.y / u1.x == u2.y / u2.x);
}

template <typename Point>
Rect BoundingRect(std::span<const Point> points) {
  if (points.empty()) return Rect::zero;
  // Both corners start at a real point; starting at zero would stretch the box to the origin.
  Vector2 lo = Vector2(points[0]);
  Vector2 hi = lo;
  for (const Point& p : points) {
    lo = Vector2::Min(lo, Vector2(p));
    hi = Vector2::Max(hi, Vector2(p));
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace

float Math2DUtils::PointToRectSquared(Vector2 point, const Rect& r) {
  // An offset stays 0 while the point is within that axis' range, so a point 3 left of and 4 below
  // the rectangle gives 9 + 16 = 25.
  float dx = 0.0f;
  if (point.x < r.xMin()) dx = r.xMin() - point.x;
  else if (point.x > r.xMax()) dx = point.x - r.xMax();
  float dy = 0.0f;
  if (point.y < r.yMin()) dy = r.yMin() - point.y;
  else if (point.y > r.yMax()) dy = point.y - r.yMax();
  return dx * dx + dy * dy;
}

Vector2 Math2DUtils::ClosestPointOnLine(Vector2 p, Vector2 lp, Vector2 ld) {
  if (ld.x == 0 && ld.y != 0) return {lp.x, p.y};
  if (ld.y == 0 && ld.x != 0) return {p.x, lp.y};
  // Must come before the projection, which would divide by a zero squared length.
  if (ld.x == 0 && ld.y == 0) return lp;
  // t counts in lengths of ld, which need not be normalised. For p = (2, 0), lp = (0, 0) and ld =
  // (1, 1), t is 2 / 2 = 1 and the result is (1, 1).
  const float t = Vector2::Dot(p - lp, ld) / Vector2::Dot(ld, ld);
  return lp + ld * t;
}

float Math2DUtils::PointToLineSquared(Vector2 point, Vector2 lp, Vector2 ld) {
  return (point - ClosestPointOnLine(point, lp, ld)).SqrMagnitude();
}

Vector2 Math2DUtils::ClosestPointOnSegment(Vector2 p, Vector2 sa, Vector2 sb) {
  if (sa == sb) return sa;
  const Vector2 d = sb - sa;
  const Vector2 c = ClosestPointOnLine(p, sa, d);
  // Position of c along the segment, 0 at sa and 1 at sb. A vertical segment has to be measured by
  // y, which cannot be 0 there because equal ends have already returned.
  const float t = d.x != 0 ? (c - sa).x / d.x : (c - sa).y / d.y;
  if (t >= 1) return sb;
  if (t <= 0) return sa;
  return c;
}

float Math2DUtils::PointToSegmentSquared(Vector2 point, Vector2 sa, Vector2 sb) {
  return (point - ClosestPointOnSegment(point, sa, sb)).SqrMagnitude();
}

float Math2DUtils::SegmentToSegmentSquared(Vector2 s1a, Vector2 s1b, Vector2 s2a, Vector2 s2b) {
  // A segment without length has no direction to intersect with, so it is measured as a point.
  if (s1a == s1b) return PointToSegmentSquared(s1a, s2a, s2b);
  if (s2a == s2b) return PointToSegmentSquared(s2a, s1a, s1b);
  // An overlap only says that both lie on one line; the end distances below
  // are then exact, and 0 only when the segments really share points.
  if (SegmentsIntersect(s1a, s1b, s2a, s2b).point) return 0.0f;
  // Segments that do not cross are nearest at an end of one of them, so four distances are enough.
  // For (0,0)-(1,0) and (3,0)-(4,0) they are 9, 4, 4 and 9, giving 4.
  const float distances[4] = {PointToSegmentSquared(s1a, s2a, s2b), PointToSegmentSquared(s1b, s2a, s2b),
                              PointToSegmentSquared(s2a, s1a, s1b), PointToSegmentSquared(s2b, s1a, s1b)};
  float minimum = distances[0];
  for (const float d : distances) {
    minimum = Mathf::Min(minimum, d);
    if (minimum <= 0) return 0.0f;
  }
  return minimum;
}

Math2DUtils::Intersection Math2DUtils::LinesIntersect(Vector2 p1, Vector2 u1, Vector2 p2, Vector2 u2) {
  Intersection result;
  if (SlopesParallel(u1, u2)) {
    const Vector2 o = p2 - p1;
    // Parallel lines coincide when the offset between their base points has their slope as well,
    // or is zero. With u1 = (1, 1), an offset of (2, 2) overlaps and (2, 3) does not.
    result.overlap = MathExtensions::IsZero(o) || (u1.x == 0 && o.x == 0) ||
                     (u1.x != 0 && o.x != 0 && o.y / o.x == u1.y / u1.x);
    return result;
  }
  // A vertical line has no slope, so the other line is evaluated at its x. That other line cannot
  // be vertical too, since such a pair has returned as parallel.
  if (u1.x == 0) {
    result.point = Vector2(p1.x, p2.y + (p1.x - p2.x) / u2.x * u2.y);
  } else if (u2.x == 0) {
    result.point = Vector2(p2.x, p1.y + (p2.x - p1.x) / u1.x * u1.y);
  } else {
    const float m1 = u1.y / u1.x;
    const float m2 = u2.y / u2.x;
    const float b1 = p1.y - m1 * p1.x;
    const float b2 = p2.y - m2 * p2.x;
    // Solves m1 * x + b1 = m2 * x + b2; equal slopes have already returned. For y = x and y = 4 -
    // x this is (0 - 4) / (-1 - 1) = 2, the point (2, 2).
    const float x = (b1 - b2) / (m2 - m1);
    result.point = Vector2(x, b1 + m1 * x);
  }
  return result;
}

Math2DUtils::Intersection Math2DUtils::SegmentsIntersect(Vector2 s1a, Vector2 s1b, Vector2 s2a, Vector2 s2b) {
  Intersection result = LinesIntersect(s1a, s1b - s1a, s2a, s2b - s2a);
  // Only the point is dropped. The overlap flag still describes the unbounded lines, so it can be
  // true for segments that lie apart on one line.
  if (result.point && !(IsPointInSegmentRect(*result.point, s1a, s1b) && IsPointInSegmentRect(*result.point, s2a, s2b))) {
    result.point.reset();
  }
  return result;
}

Math2DUtils::Intersection Math2DUtils::LineSegmentIntersect(Vector2 p, Vector2 u, Vector2 sa, Vector2 sb) {
  Intersection result = LinesIntersect(p, u, sa, sb - sa);
  if (result.point && !IsPointInSegmentRect(*result.point, sa, sb)) result.point.reset();
  return result;
}

bool Math2DUtils::IsPointInSegmentRect(Vector2 p, Vector2 sa, Vector2 sb) {
  return p.x >= Mathf::Min(sa.x, sb.x) && p.x <= Mathf::Max(sa.x, sb.x) && p.y >= Mathf::Min(sa.y, sb.y) &&
         p.y <= Mathf::Max(sa.y, sb.y);
}

bool Math2DUtils::AreParallel(Vector2 u1, Vector2 u2) { return SlopesParallel(u1, u2); }

bool Math2DUtils::AreParallel(Vector2Int a, Vector2Int b) {
  // Widened before multiplying, because the product of two large int values can overflow int.
  return static_cast<std::int64_t>(a.x) * b.y == static_cast<std::int64_t>(a.y) * b.x;
}

std::vector<Vector2> Math2DUtils::SegmentPolyIntersect(Vector2 sa, Vector2 sb, std::span<const Vector2> poly) {
  std::vector<Vector2> points;
  if (poly.size() < 2) return points;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    // A crossing exactly at a vertex can be listed twice, once for each edge that meets there.
    const Intersection crossing = SegmentsIntersect(sa, sb, poly[i], poly[Previous(i, poly.size())]);
    if (crossing.point && !crossing.overlap) points.push_back(*crossing.point);
  }
  return points;
}

bool Math2DUtils::IsPointInPoly(Vector2 p, std::span<const Vector2> poly, bool preBoundsCheck) {
  if (poly.empty()) return false;
  if (poly.size() == 1) return p == poly[0];
  if (poly.size() == 2) return IsPointOnSegment(p, poly[0], poly[1]);
  if (preBoundsCheck && !GetVectorsRect(poly).Contains(p)) return false;
  bool inside = false;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vector2 a = poly[i];
    const Vector2 b = poly[Previous(i, poly.size())];
    // Counts the edges to the right of p. The y test comes first: it passes only when the edge's
    // ends differ in y, so the division is never by zero, and it counts a vertex shared by a
    // rising pair of edges once. For p = (1, 1) in a square from 0 to 2 only the right edge flips
    // the result, so p is inside.
    if ((p.y < b.y) != (p.y < a.y) && p.x < (p.y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool Math2DUtils::IsPointOnSegment(Vector2 p, Vector2 sa, Vector2 sb) {
  if (sa == sb) return p == sa;
  // Tested before t, since a point approximately equal to an end may lie slightly beyond it.
  if (p == sa || p == sb) return true;
  const Vector2 d = sb - sa;
  const float t = Vector2::Dot(p - sa, d) / Vector2::Dot(d, d);
  // Written so that a NaN t fails too.
  if (!(t >= 0 && t <= 1)) return false;
  return sa + d * t == p;
}

Rect Math2DUtils::GetVectorsRect(std::span<const Vector2> points) { return BoundingRect(points); }
Rect Math2DUtils::GetVectorsRect(std::span<const Vector2Int> points) { return BoundingRect(points); }

Vector2 Math2DUtils::AverageVectors(std::span<const Vector2> points) {
  if (points.empty()) return Vector2::zero;
  Vector2 sum;
  for (const Vector2 p : points) sum += p;
  return sum / static_cast<float>(points.size());
}

bool Math2DUtils::IsPolyClockwise(std::span<const Vector2> vs) {
  if (vs.size() < 3) return false;
  float sum = 0.0f;
  for (std::size_t i = 0; i < vs.size(); ++i) {
    const Vector2 q = vs[Previous(i, vs.size())];
    const Vector2 v = vs[i];
    // Each edge adds twice the signed area between it and the x axis, so the sign of the sum gives
    // the winding. The square (0,0), (0,1), (1,1), (1,0) sums to 2 and is clockwise.
    sum += (v.x - q.x) * (q.y + v.y);
  }
  return sum >= 0;
}

std::vector<Vector2> Math2DUtils::GetPolyOutwards(std::span<const Vector2> vs) {
  std::vector<Vector2> outwards;
  outwards.reserve(vs.size());
  // The perpendicular of the direction of travel points outwards for one winding only, so the
  // other needs the opposite sign.
  const float side = IsPolyClockwise(vs) ? 1.0f : -1.0f;
  for (std::size_t i = 0; i < vs.size(); ++i) {
    const auto at = static_cast<std::ptrdiff_t>(i);
    const Vector2 prev = vs[Wrap(at - 1, vs.size())];
    const Vector2 cur = vs[i];
    const Vector2 next = vs[Wrap(at + 1, vs.size())];
    const Vector2 e1 = (next - cur).Normalized();
    const Vector2 e0 = (cur - prev).Normalized();
    const float theta = Vector2::Angle(e1, e0);
    // Sine of half the corner's angle; dividing by it lengthens the miter. A square corner has
    // theta = 90, so m is about 0.707 and the length about 1.414. When the path turns straight
    // back m can be 0, and the length stays 1.
    const float m = Mathf::Sin((180.0f - theta) * 0.5f * 0.017453292f);
    const Vector2 n = Vector2::Perpendicular(e1 + e0).Normalized() * (m == 0 ? 1.0f : 1.0f / m);
    outwards.push_back(n * side);
  }
  return outwards;
}

std::vector<Vector2> Math2DUtils::ExpandPolyline(std::span<const Vector2> vs, float thicknessHalf) {
  const std::size_t n = vs.size();
  if (n < 2) return {vs.begin(), vs.end()};
  std::vector<Vector2> o = GetPolyOutwards(vs);
  // The outward directions treat the points as a closed polygon, but a polyline's ends have one
  // segment each, so theirs are replaced by that segment's perpendicular.
  o[0] = Vector2::Perpendicular(vs[0] - vs[1]).Normalized();
  o[n - 1] = Vector2::Perpendicular(vs[n - 2] - vs[n - 1]).Normalized();
  // The perpendicular may point to the other side than its neighbour; turning it keeps the outline
  // from switching sides at the end.
  if (Vector2::Dot(o[0], o[1]) < 0) o[0] = -o[0];
  if (Vector2::Dot(o[n - 1], o[n - 2]) < 0) o[n - 1] = -o[n - 1];
  std::vector<Vector2> outline;
  outline.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i) outline.push_back(vs[i] + o[i] * thicknessHalf);
  // Runs backwards so that the two sides join into one ring: three points give 0, 1, 2, 2, 1, 0.
  for (std::size_t i = n; i-- > 0;) outline.push_back(vs[i] - o[i] * thicknessHalf);
  return outline;
}

std::vector<Vector2> Math2DUtils::RemovePolygonIntersections(std::span<const Vector2> poly) {
  std::vector<Vector2> v(poly.begin(), poly.end());
  std::vector<std::size_t> collected;
  // Each pass that collects removes at least one vertex, so this ends. On a
  // triangle every pair of tested edges shares a vertex and would "cross"
  // there, so cutting stops at 3.
  while (v.size() > 3) {
    // Removing vertices changes which edges are two apart, so every pass tests the whole polygon
    // again.
    collected.clear();
    const std::size_t n = v.size();
    for (std::size_t k = 0; k < n; ++k) {
      const auto at = static_cast<std::ptrdiff_t>(k);
      const std::size_t k1 = Wrap(at + 1, n);
      const Intersection crossing = SegmentsIntersect(v[k], v[Wrap(at - 1, n)], v[k1], v[Wrap(at + 2, n)]);
      if (!crossing.point || crossing.overlap) continue;
      const Vector2 p = *crossing.point;
      // A crossing at v[k] means that vertex already lies on the later edge, so it alone goes. One
      // at v[k1] changes nothing.
      if (p == v[k]) {
        collected.push_back(k);
      } else if (p != v[k1]) {
        // Cuts off the small loop by moving one vertex to the crossing and dropping the next. The
        // run (0,0), (2,2), (2,0), (0,2) becomes (0,0), (1,1), (0,2). Later steps of this pass
        // already see the moved vertex.
        v[k] = p;
        collected.push_back(k1);
      }
    }
    if (collected.empty()) break;
    // A set: the same vertex may be collected twice in one pass, and must
    // be removed once.
    std::sort(collected.begin(), collected.end());
    collected.erase(std::unique(collected.begin(), collected.end()), collected.end());
    // Erases from the highest index down, so the indices still waiting stay valid.
    for (std::size_t i = collected.size(); i-- > 0;) v.erase(v.begin() + static_cast<std::ptrdiff_t>(collected[i]));
  }
  return v;
}

}  // namespace TarsinExtra
