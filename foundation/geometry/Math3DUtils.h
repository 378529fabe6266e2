#pragma once
// Space geometry on points and boxes: projections on lines and segments, the
// approximate crossing of two segments, a triangle test in the x-z plane,
// barycentric coordinates, a Catmull-Rom spline point, and the bounds and
// average of point lists. Stateless.

#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/BoundsInt.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

namespace TarsinExtra {

class Math3DUtils {
 public:
  // The length of baseVec along projectOn, never pointing backwards: an angle
  // above 90 degrees gives (nearly) the zero vector.
  static engine::Vector3 ProjectForward(engine::Vector3 baseVec, engine::Vector3 projectOn);
  static engine::Vector3 ProjectPointOnLine(engine::Vector3 point, engine::Vector3 linePoint, engine::Vector3 lineDir);
  // From the point to the nearest point of the line.
  static engine::Vector3 PointToLine(engine::Vector3 point, engine::Vector3 linePoint, engine::Vector3 lineDir);

  // Whether segments A and B pass each other, at any distance; intersect is
  // the midpoint of their closest points, (0, 0, 0) when they do not.
  static bool LineSegmentApproxIntersect(engine::Vector3 pa1, engine::Vector3 pa2, engine::Vector3 pb1,
                                         engine::Vector3 pb2, engine::Vector3& intersect);
  // Projects on the whole line through sA and sB (not clamped); factor is the
  // position along the segment, and the result tells whether it is in [0, 1].
  static bool ProjectPointOnSegment(engine::Vector3 point, engine::Vector3 sA, engine::Vector3 sB,
                                    engine::Vector3& proj, float& factor);

  // x and z only. A point on an edge is inside for one winding of the
  // corners and outside for the other: its side value 0 counts as not
  // negative.
  static bool IsInTriangle(engine::Vector3 p, engine::Vector3 t1, engine::Vector3 t2, engine::Vector3 t3);
  // u, v, w belong to a, b, c; true when p projects inside the triangle or on
  // its border. A degenerate triangle gives false and NaN coordinates.
  static bool Barycentric(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float& u,
                          float& v, float& w);
  static engine::Vector3 InverseBarycentric(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, float u, float v,
                                            float w);

  // The uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1); t is not
  // limited.
  static engine::Vector3 GetCatmullRomPosition(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                               engine::Vector3 p3);

  // All-zero boxes for empty lists.
  static engine::BoundsInt GetBounds(std::span<const engine::Vector3Int> points);
  static engine::Bounds GetBounds(std::span<const engine::Vector3> points);
  static engine::Bounds UnionBounds(std::span<const engine::Bounds> boxes);
  // The zero vector for an empty list.
  static engine::Vector3 AverageVectors(std::span<const engine::Vector3> points);
};

}  // namespace TarsinExtra
