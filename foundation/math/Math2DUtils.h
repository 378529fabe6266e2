#pragma once
// Distances, intersections and polygon operations in the plane.
//
// Points are "approximately equal" when their squared distance is below
// 1e-10 (engine::Vector2's ==). A polygon is a list of points whose edge i
// joins vertex i - 1 (the last vertex for i = 0) and vertex i. Slope tests
// divide exactly in float, as the outline code that uses them expects.

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"

namespace TarsinExtra {

class Math2DUtils {
 public:
  // The crossing point of two lines or segments; without one, `overlap`
  // tells whether the two lie on one line.
  struct Intersection {
    std::optional<engine::Vector2> point;
    bool overlap = false;
  };

  // 0 inside the rectangle and on its border.
  static float PointToRectSquared(engine::Vector2 point, const engine::Rect& r);
  // Projection of p on the line through lp along ld; lp for a zero ld.
  static engine::Vector2 ClosestPointOnLine(engine::Vector2 p, engine::Vector2 lp, engine::Vector2 ld);
  static float PointToLineSquared(engine::Vector2 point, engine::Vector2 lp, engine::Vector2 ld);
  static engine::Vector2 ClosestPointOnSegment(engine::Vector2 p, engine::Vector2 sa, engine::Vector2 sb);
  static float PointToSegmentSquared(engine::Vector2 point, engine::Vector2 sa, engine::Vector2 sb);
  // 0 when they cross or share points; segments on one line that do not
  // meet are as far apart as their nearest ends.
  static float SegmentToSegmentSquared(engine::Vector2 s1a, engine::Vector2 s1b, engine::Vector2 s2a,
                                       engine::Vector2 s2b);

  // Lines through p1 along u1 and through p2 along u2.
  static Intersection LinesIntersect(engine::Vector2 p1, engine::Vector2 u1, engine::Vector2 p2, engine::Vector2 u2);
  // The crossing point only when it lies in both segments' boxes.
  static Intersection SegmentsIntersect(engine::Vector2 s1a, engine::Vector2 s1b, engine::Vector2 s2a,
                                        engine::Vector2 s2b);
  // The line through p along u against the segment sa-sb.
  static Intersection LineSegmentIntersect(engine::Vector2 p, engine::Vector2 u, engine::Vector2 sa,
                                           engine::Vector2 sb);
  // p inside the axis-aligned box spanned by sa and sb, borders included.
  static bool IsPointInSegmentRect(engine::Vector2 p, engine::Vector2 sa, engine::Vector2 sb);

  // Both x zero, or both x non-zero with exactly equal slopes.
  static bool AreParallel(engine::Vector2 u1, engine::Vector2 u2);
  // Exact: a.x * b.y == a.y * b.x in 64 bits. Opposite directions are
  // parallel, and so is the zero vector to every vector.
  static bool AreParallel(engine::Vector2Int a, engine::Vector2Int b);

  // The points where the segment crosses the polygon's edges, in edge order
  // (edges that overlap the segment give none).
  static std::vector<engine::Vector2> SegmentPolyIntersect(engine::Vector2 sa, engine::Vector2 sb,
                                                           std::span<const engine::Vector2> poly);
  // Even-odd rule: a point on a left or bottom edge counts as inside, on a
  // right or top edge as outside. One vertex: p approximately equal to it;
  // two: p on that segment. preBoundsCheck first tests the half-open
  // bounding rectangle.
  static bool IsPointInPoly(engine::Vector2 p, std::span<const engine::Vector2> poly, bool preBoundsCheck = false);
  // p on the line through sa and sb (its projection approximately equal to
  // it) and between them; for equal ends, p approximately equal to sa.
  static bool IsPointOnSegment(engine::Vector2 p, engine::Vector2 sa, engine::Vector2 sb);

  // Bounding rectangle; (0, 0, 0, 0) for no points.
  static engine::Rect GetVectorsRect(std::span<const engine::Vector2> points);
  static engine::Rect GetVectorsRect(std::span<const engine::Vector2Int> points);
  // The mean; the zero vector for no points.
  static engine::Vector2 AverageVectors(std::span<const engine::Vector2> points);
  // False for fewer than 3 points; a sum of exactly 0 counts as clockwise.
  static bool IsPolyClockwise(std::span<const engine::Vector2> vs);
  // Per vertex the miter direction whose length keeps the offset edges at
  // unit distance, pointing out of the polygon.
  static std::vector<engine::Vector2> GetPolyOutwards(std::span<const engine::Vector2> vs);
  // Closed outline of 2n points around a polyline of n points: one side
  // forwards, the other backwards. Fewer than 2 points come back as given.
  static std::vector<engine::Vector2> ExpandPolyline(std::span<const engine::Vector2> vs, float thicknessHalf);
  // The polygon with small self-crossings (an edge crossing the edge after
  // next) cut out. Polygons of 3 or fewer vertices come back as given, and
  // no further pass runs once 3 or fewer are left.
  static std::vector<engine::Vector2> RemovePolygonIntersections(std::span<const engine::Vector2> poly);
};

}  // namespace TarsinExtra
