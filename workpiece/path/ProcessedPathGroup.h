#pragma once
// TarsinExtra::ProcessedPathGroup: a PathGroup measured by arc length, so
// that a position and a direction can be read at any distance along it.
// The paths are walked as one chain: the jump from the last point of a path
// to the first of the next counts toward the distance like any segment.
//
// Points link to their neighbours by address, so the group is movable but
// not copyable; an Interpolation refers to points of its group and is valid
// while the group lives.

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "workpiece/path/PathGroup.h"

namespace TarsinExtra {

class ProcessedPathGroup {
 public:
  class Point {
   public:
    Point(int pointIndexInGroup, int pathIdx, int pointIdx, engine::Vector3 position, engine::Vector3 direction,
          engine::Vector3 upVector, float total, float inPath, float delta);

    int index = 0;  // 1-based position in the group's points
    int pathIndex = 0;
    int pointIndex = 0;
    engine::Vector3 pos;
    // Unit direction to the next point; from the previous one for the last
    // point; (0, 0, 0) for a lone point.
    engine::Vector3 dir;
    engine::Vector3 up;
    float totalDist = 0;  // from the first point of the group, jumps between paths included
    float pathDist = 0;   // from the first point of its path, the jump into the path included
    float deltaDist = 0;  // length of the segment from the previous point

    const Point* prev() const { return prev_; }
    const Point* next() const { return next_; }
    void UpdateLinked(const Point* previous, const Point* following);

   private:
    const Point* prev_ = nullptr;
    const Point* next_ = nullptr;
  };

  // A place between two neighbouring points: point1 at ratio 0, point2 at 1.
  class Interpolation {
   public:
    // The point twice, ratio 0.
    explicit Interpolation(const Point* point);
    // At ratio 0 both ends become point1, at ratio 1 both become point2.
    Interpolation(const Point* first, const Point* second, float interpolationRatio);

    int index1 = 0;
    int index2 = 0;
    float ratio = 0;

    const Point* point1() const { return point1_; }
    const Point* point2() const { return point2_; }
    // Replaces the two points only (indexes and ratio stay).
    void ResetPoints(const Point* first, const Point* second);

    engine::Vector3 position() const;
    // The two points' directions blended by the ratio: not of unit length
    // between points.
    engine::Vector3 direction() const;
    engine::Vector3 up() const;
    float totalDist() const;
    // On the Catmull-Rom curve through the points around the segment, where
    // both outer neighbours exist; otherwise position().
    engine::Vector3 smoothPosition() const;

   private:
    const Point* point1_ = nullptr;
    const Point* point2_ = nullptr;
  };

  // One path through the points, in order.
  explicit ProcessedPathGroup(std::span<const engine::Vector3> pathPoints);
  // One path through (x, y, 0) for each point.
  explicit ProcessedPathGroup(std::span<const engine::Vector2> pathPoints);
  explicit ProcessedPathGroup(PathGroup pathGroup);

  ProcessedPathGroup(const ProcessedPathGroup&) = delete;
  ProcessedPathGroup& operator=(const ProcessedPathGroup&) = delete;
  ProcessedPathGroup(ProcessedPathGroup&&) noexcept = default;
  ProcessedPathGroup& operator=(ProcessedPathGroup&&) noexcept = default;

  const std::vector<Point>& points() const { return points_; }
  int pathCount() const { return pathCount_; }
  // totalDist of the last point; 0 without points.
  float length() const { return length_; }
  const PathGroup& group() const { return group_; }

  // The place at distance dist from the start; clamped to [0, length] unless
  // told otherwise, and none outside the path (or without points). On a
  // segment of length zero the later of its two points is taken.
  std::optional<Interpolation> Interpolate(float dist, bool clamped = true) const;
  // From the point at that 0-based index of points().
  std::optional<Interpolation> InterpolateFromPoint(int pointIndex, float distance, bool clamped = true) const;
  // From the first point of that path.
  std::optional<Interpolation> InterpolateFromPath(int pathIndex, float distance, bool clamped = true) const;
  // At ratio * length.
  std::optional<Interpolation> InterpolateNormalized(float ratio, bool clamped = true) const;
  // By fractional 0-based point index: points floor(index) and the one after,
  // the fraction as ratio. A negative index gives the start when clamped.
  std::optional<Interpolation> InterpolatePosition(float index, bool clamped = true) const;

  // `steps` positions evenly spread by distance from the start to the end
  // (empty for fewer than 2 steps or a group without points).
  std::vector<engine::Vector3> Explode(int steps) const;
  // The same on the smoothed curve.
  std::vector<engine::Vector3> SmoothExplode(int steps) const;

  // The measured points of a group, linked to their neighbours; empty for none.
  static std::vector<Point> Process(const PathGroup* pathGroup);

 private:
  std::vector<engine::Vector3> Sample(int steps, bool smooth) const;

  PathGroup group_;
  std::vector<Point> points_;
  int pathCount_ = 0;
  float length_ = 0;
};

}  // namespace TarsinExtra
