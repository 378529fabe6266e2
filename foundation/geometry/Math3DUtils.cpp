/*
 * Solves small geometry problems from dot products of its arguments and keeps nothing between
 * calls. The segment crossing and the barycentric solve each divide by a determinant and test it
 * for exactly zero first, so nearly degenerate input still goes through the division. Barycentric
 * and InverseBarycentric undo each other for a point in the plane of the triangle.
 */
#include "foundation/geometry/Math3DUtils.h"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace TarsinExtra {

using engine::Vector3;

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

Vector3 Math3DUtils::ProjectForward(Vector3 baseVec, Vector3 projectOn) {
  // Capping the angle at 90 degrees keeps the cosine from turning negative, which would flip the
  // result. A baseVec of length 10 at 60 degrees gives length 5 along projectOn.
  const float angle = engine::Mathf::Min(90.0f, Vector3::Angle(baseVec, projectOn));
  return projectOn.Normalized() * baseVec.Magnitude() * std::cos(angle * kDegreesToRadians);
}

Vector3 Math3DUtils::ProjectPointOnLine(Vector3 point, Vector3 linePoint, Vector3 lineDir) {
  return linePoint + Vector3::Project(point - linePoint, lineDir);
}

Vector3 Math3DUtils::PointToLine(Vector3 point, Vector3 linePoint, Vector3 lineDir) {
  return ProjectPointOnLine(point, linePoint, lineDir) - point;
}

bool Math3DUtils::LineSegmentApproxIntersect(Vector3 pa1, Vector3 pa2, Vector3 pb1, Vector3 pb2,
                                             Vector3& intersect) {
  // Cleared before the first return, so a caller's old value does not survive a false result.
  intersect = Vector3::zero;
  const Vector3 u = pa2 - pa1;
  const Vector3 w = pb2 - pb1;
  const float a = Vector3::Dot(u, u);
  const float b = Vector3::Dot(u, w);
  const float e = Vector3::Dot(w, w);
  const float d = a * e - b * b;
  // Parallel directions or a segment without length bring the determinant to zero, and overlapping
  // parallel segments are therefore reported as not crossing.
  if (d == 0.0f) return false;

  const Vector3 r = pa1 - pb1;
  const float c = Vector3::Dot(u, r);
  const float f = Vector3::Dot(w, r);
  // The parameters of the closest points on the two whole lines. For A from (0,0,0) to (2,0,0) and
  // B from (1,1,-1) to (1,1,1), d is 16 and s and t are both 0.5, giving (1,0,0) and (1,1,0) with
  // midpoint (1,0.5,0).
  const float s = (b * f - c * e) / d;
  const float t = (a * f - c * b) / d;
  const Vector3 c1 = pa1 + u * s;
  const Vector3 c2 = pb1 + w * t;

  // A negative dot product lies before the start of the segment, and a greater squared length lies
  // past its end.
  if (Vector3::Dot(c1 - pa1, u) < 0.0f || (c1 - pa1).SqrMagnitude() > u.SqrMagnitude()) return false;
  if (Vector3::Dot(c2 - pb1, w) < 0.0f || (c2 - pb1).SqrMagnitude() > w.SqrMagnitude()) return false;
  intersect = (c1 + c2) / 2.0f;
  return true;
}

bool Math3DUtils::ProjectPointOnSegment(Vector3 point, Vector3 sA, Vector3 sB, Vector3& proj, float& factor) {
  const Vector3 dir = (sB - sA).Normalized();
  // With a unit direction k is a distance, and dividing by the length makes it a fraction. From
  // (0,0,0) to (4,0,0), the point (6,1,0) gives k = 6, proj (6,0,0) and factor 1.5: both outputs
  // are set although the result is false.
  const float k = Vector3::Dot(point - sA, dir);
  proj = sA + dir * k;
  factor = k / (sB - sA).Magnitude();
  return factor >= 0.0f && factor <= 1.0f;
}

bool Math3DUtils::IsInTriangle(Vector3 p, Vector3 t1, Vector3 t2, Vector3 t3) {
  // The sign tells on which side of the edge from o to r the point q lies; an inside point has the
  // same side for all three edges, whatever the winding.
  const auto side = [](Vector3 q, Vector3 r, Vector3 o) {
    return (q.x - o.x) * (r.z - o.z) - (r.x - o.x) * (q.z - o.z);
  };
  const bool b1 = side(p, t1, t2) < 0.0f;
  const bool b2 = side(p, t2, t3) < 0.0f;
  const bool b3 = side(p, t3, t1) < 0.0f;
  return b1 == b2 && b2 == b3;
}

bool Math3DUtils::Barycentric(Vector3 p, Vector3 a, Vector3 b, Vector3 c, float& u, float& v, float& w) {
  const Vector3 e0 = b - a;
  const Vector3 e1 = c - a;
  const Vector3 e2 = p - a;
  const float m00 = Vector3::Dot(e0, e0);
  const float m01 = Vector3::Dot(e0, e1);
  const float m11 = Vector3::Dot(e1, e1);
  const float m20 = Vector3::Dot(e2, e0);
  const float m21 = Vector3::Dot(e2, e1);
  const float den = m00 * m11 - m01 * m01;
  if (den == 0.0f) {
    u = v = w = std::numeric_limits<float>::quiet_NaN();
    return false;
  }
  // Cramer's rule on p - a = v * e0 + w * e1. For a (0,0,0), b (2,0,0), c (0,0,2) and p
  // (0.5,0,0.5), den is 16, v and w are 0.25 and u is the remaining 0.5.
  v = (m11 * m20 - m01 * m21) / den;
  w = (m00 * m21 - m01 * m20) / den;
  u = 1.0f - v - w;
  return v >= 0.0f && w >= 0.0f && u >= 0.0f;
}

Vector3 Math3DUtils::InverseBarycentric(Vector3 a, Vector3 b, Vector3 c, float u, float v, float w) {
  return a * u + b * v + c * w;
}

Vector3 Math3DUtils::GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
  const Vector3 a = 2.0f * p1;
  const Vector3 b = p2 - p0;
  const Vector3 c = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
  const Vector3 d = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
  return 0.5f * (a + b * t + c * t * t + d * t * t * t);
}

engine::BoundsInt Math3DUtils::GetBounds(std::span<const engine::Vector3Int> points) {
  if (points.empty()) return {};
  engine::Vector3Int lo = points.front();
  engine::Vector3Int hi = points.front();
  for (const engine::Vector3Int& p : points) {
    lo = engine::Vector3Int::Min(lo, p);
    hi = engine::Vector3Int::Max(hi, p);
  }
  // The integer box is built from its lower corner and size, the float box below from its centre
  // and size.
  return {lo, hi - lo};
}

engine::Bounds Math3DUtils::GetBounds(std::span<const Vector3> points) {
  if (points.empty()) return {};
  Vector3 lo = points.front();
  Vector3 hi = points.front();
  for (const Vector3& p : points) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  return {(lo + hi) / 2.0f, hi - lo};
}

engine::Bounds Math3DUtils::UnionBounds(std::span<const engine::Bounds> boxes) {
  if (boxes.empty()) return {};
  // Starting from the first box keeps the origin out of the union, which an empty starting box
  // would pull in.
  engine::Bounds result = boxes.front();
  for (const engine::Bounds& box : boxes.subspan(1)) result.Encapsulate(box);
  return result;
}

Vector3 Math3DUtils::AverageVectors(std::span<const Vector3> points) {
  if (points.empty()) return Vector3::zero;
  Vector3 sum = Vector3::zero;
  for (const Vector3& p : points) sum += p;
  return sum / static_cast<float>(points.size());
}

}  // namespace TarsinExtra
