/*
 * Turns a group of polylines into one chain of points measured by arc length, then answers where a
 * given distance, ratio or fractional index falls on it. Construction flattens the group,
 * accumulates the distances and links neighbouring points. The distance queries all end in
 * Interpolate, which searches the accumulated distances and returns two points with a blend ratio.
 * The values of that result are computed when asked for, through pointers into the point list, so
 * a result must not outlive the list.
 */
#include "workpiece/path/ProcessedPathGroup.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/math/Mathf.h"
#include "foundation/geometry/Math3DUtils.h"

namespace TarsinExtra {

using engine::Vector3;

namespace {

// The value of a getter at the interpolation: an end point's own value at
// ratio 0 or 1, the fallback where a needed point is missing, else the
// linear blend.
template <class T, class Getter>
T GetVal(const ProcessedPathGroup::Interpolation& at, Getter get, T fallback) {
  const auto* p1 = at.point1();
  const auto* p2 = at.point2();
  // Exact ends are answered first because they need one point: at ratio 0 the second may be null,
  // and at ratio 1 the first may be.
  if (at.ratio == 0 && p1) return get(*p1);
  if (at.ratio == 1 && p2) return get(*p2);
  if (!p1 || !p2) return fallback;
  // Chosen at compile time, since the scalar and vector blends are different functions and the
  // branch not taken would not compile for T.
  if constexpr (std::is_same_v<T, float>) {
    return engine::Mathf::Lerp(get(*p1), get(*p2), at.ratio);
  } else {
    return Vector3::Lerp(get(*p1), get(*p2), at.ratio);
  }
}

PathGroup OnePath(std::vector<Vector3> points) {
  PathGroup group;
  group.paths.push_back(PathGroup::Path{std::move(points)});
  return group;
}

}  // namespace

ProcessedPathGroup::Point::Point(int pointIndexInGroup, int pathIdx, int pointIdx, Vector3 position, Vector3 direction,
                                 Vector3 upVector, float total, float inPath, float delta)
    : index(pointIndexInGroup),
      pathIndex(pathIdx),
      pointIndex(pointIdx),
      pos(position),
      dir(direction),
      up(upVector),
      totalDist(total),
      pathDist(inPath),
      deltaDist(delta) {}

// Either pointer may be null, which marks an end of the chain. Both are plain addresses, so they
// hold while the neighbours stay where they are in memory.
void ProcessedPathGroup::Point::UpdateLinked(const Point* previous, const Point* following) {
  prev_ = previous;
  next_ = following;
}

ProcessedPathGroup::Interpolation::Interpolation(const Point* point) : Interpolation(point, point, 0) {}

// A null point gets index 0, which no processed point carries because their numbering starts at 1.
ProcessedPathGroup::Interpolation::Interpolation(const Point* first, const Point* second, float interpolationRatio)
    : index1(first ? first->index : 0),
      index2(second ? second->index : 0),
      ratio(interpolationRatio),
      point1_(first),
      point2_(second) {
  // At an exact end both sides collapse onto the one point that counts, so index1 and index2 agree
  // and a missing other point does no harm.
  if (ratio == 0) {
    point2_ = point1_;
    index2 = index1;
  } else if (ratio == 1) {
    point1_ = point2_;
    index1 = index2;
  }
}

// Replaces the pointers and nothing else: index1, index2 and ratio keep their values, so later
// reads blend the new points with the old ratio.
void ProcessedPathGroup::Interpolation::ResetPoints(const Point* first, const Point* second) {
  point1_ = first;
  point2_ = second;
}

Vector3 ProcessedPathGroup::Interpolation::position() const {
  return GetVal<Vector3>(*this, [](const Point& p) { return p.pos; }, Vector3::zero);
}

// The blend is not normalised again: halfway between two unit directions at a right angle its
// length is about 0.71.
Vector3 ProcessedPathGroup::Interpolation::direction() const {
  return GetVal<Vector3>(*this, [](const Point& p) { return p.dir; }, Vector3::zero);
}

Vector3 ProcessedPathGroup::Interpolation::up() const {
  return GetVal<Vector3>(*this, [](const Point& p) { return p.up; }, Vector3::up);
}

float ProcessedPathGroup::Interpolation::totalDist() const {
  return GetVal<float>(*this, [](const Point& p) { return p.totalDist; }, 0.0f);
}

// The curve needs a neighbour on both sides of the pair, so the first and last segments of the
// chain fall back to the straight blend.
Vector3 ProcessedPathGroup::Interpolation::smoothPosition() const {
  if (point1_ && point1_->prev() && point2_ && point2_->next())
    return Math3DUtils::GetCatmullRomPosition(ratio, point1_->prev()->pos, point1_->pos, point2_->pos,
                                              point2_->next()->pos);
  return position();
}

ProcessedPathGroup::ProcessedPathGroup(std::span<const Vector3> pathPoints)
    : ProcessedPathGroup(OnePath(std::vector<Vector3>(pathPoints.begin(), pathPoints.end()))) {}

ProcessedPathGroup::ProcessedPathGroup(std::span<const engine::Vector2> pathPoints)
    : ProcessedPathGroup([&] {
        std::vector<Vector3> points;
        points.reserve(pathPoints.size());
        for (engine::Vector2 p : pathPoints) points.emplace_back(p.x, p.y, 0.0f);
        return OnePath(std::move(points));
      }()) {}

ProcessedPathGroup::ProcessedPathGroup(PathGroup pathGroup) : group_(std::move(pathGroup)) {
  // Runs on the stored group, so group_ has to be filled first; the length below is read from the
  // result.
  points_ = Process(&group_);
  // Empty paths count here although they contribute no points.
  pathCount_ = static_cast<int>(group_.paths.size());
  length_ = points_.empty() ? 0.0f : points_.back().totalDist;
}

// Distances run on across path boundaries. With paths (0,0,0),(3,0,0) and (3,4,0),(3,6,0) the gap
// of 4 is included, giving totalDist 0, 3, 7, 9.
std::vector<ProcessedPathGroup::Point> ProcessedPathGroup::Process(const PathGroup* pathGroup) {
  std::vector<Point> points;
  if (!pathGroup) return points;
  const std::vector<PathGroup::PointDetail> details = pathGroup->ExplodeGroup();
  points.reserve(details.size());
  float totalDist = 0;
  float pathDist = 0;
  for (std::size_t i = 0; i < details.size(); ++i) {
    const PathGroup::PointDetail& d = details[i];
    const bool hasPrev = i >= 1;
    const bool hasNext = i + 1 < details.size();
    const float deltaDist = hasPrev ? Vector3::Distance(d.position, details[i - 1].position) : 0.0f;
    Vector3 dir = Vector3::zero;
    if (hasNext) {
      // A point looks towards its successor, even when that one belongs to the next path; the last
      // point reuses the direction of the segment that reaches it.
      dir = (details[i + 1].position - d.position).Normalized();
    } else if (hasPrev) {
      dir = (d.position - details[i - 1].position).Normalized();
    }
    totalDist += deltaDist;
    const int previousPath = hasPrev ? details[i - 1].pathIndex : 0;
    // On a change of path the sum restarts from this step alone, so the example above gives
    // pathDist 0, 3, 4, 6.
    pathDist = d.pathIndex == previousPath ? pathDist + deltaDist : deltaDist;
    points.emplace_back(static_cast<int>(i) + 1, d.pathIndex, d.pointIndex, d.position, dir, Vector3::up, totalDist,
                        pathDist, deltaDist);
  }
  // Linking waits until the list is full, because the links are addresses of its elements.
  // Returning the vector keeps its buffer and so the links; growing it afterwards could break
  // them.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point* previous = i > 0 ? &points[i - 1] : nullptr;
    const Point* following = i + 1 < points.size() ? &points[i + 1] : nullptr;
    points[i].UpdateLinked(previous, following);
  }
  return points;
}

// With totals 0, 3, 7 and dist 5, the first point beyond is the one at 7, so the pair is 3 and 7
// with ratio 0.5. The search relies on totalDist never decreasing along the list.
std::optional<ProcessedPathGroup::Interpolation> ProcessedPathGroup::Interpolate(float dist, bool clamped) const {
  if (clamped) dist = engine::Mathf::Clamp(dist, 0.0f, length_);
  // The last point at or before dist: after the first point beyond it.
  const auto beyond = std::upper_bound(points_.begin(), points_.end(), dist,
                                       [](float d, const Point& p) { return d < p.totalDist; });
  // Reached for an empty list or a distance before the start.
  if (beyond == points_.begin()) return std::nullopt;
  const Point& p1 = *(beyond - 1);
  // An exact hit needs no successor, which is how a distance clamped to length_ finds the last
  // point. Where points coincide, the last of them is returned.
  if (p1.totalDist == dist) return Interpolation(&p1, &p1, 0);
  const Point* next = p1.next();
  if (!next || dist > next->totalDist) return std::nullopt;
  return Interpolation(&p1, next, engine::Mathf::InverseLerp(p1.totalDist, next->totalDist, dist));
}

std::optional<ProcessedPathGroup::Interpolation> ProcessedPathGroup::InterpolateFromPoint(int pointIndex,
                                                                                          float distance,
                                                                                          bool clamped) const {
  // pointIndex is the zero-based place in the list, one less than the index stored in the point.
  if (pointIndex < 0 || pointIndex >= static_cast<int>(points_.size())) return std::nullopt;
  return Interpolate(points_[static_cast<std::size_t>(pointIndex)].totalDist + distance, clamped);
}

std::optional<ProcessedPathGroup::Interpolation> ProcessedPathGroup::InterpolateFromPath(int pathIndex,
                                                                                         float distance,
                                                                                         bool clamped) const {
  if (pathIndex < 0 || pathIndex >= pathCount_) return std::nullopt;
  // The path's first point is its origin. The distance is not confined to that path: a large one
  // runs into later paths, a negative one into earlier ones.
  const auto first = std::find_if(points_.begin(), points_.end(),
                                  [pathIndex](const Point& p) { return p.pathIndex == pathIndex; });
  // An index within range still finds nothing when that path is empty.
  if (first == points_.end()) return std::nullopt;
  return Interpolate(first->totalDist + distance, clamped);
}

std::optional<ProcessedPathGroup::Interpolation> ProcessedPathGroup::InterpolateNormalized(float ratio,
                                                                                           bool clamped) const {
  return Interpolate(length_ * ratio, clamped);
}

// Moves by point number instead of distance: index 1.25 lies a quarter of the way from the second
// point to the third, however far apart they are.
std::optional<ProcessedPathGroup::Interpolation> ProcessedPathGroup::InterpolatePosition(float index,
                                                                                         bool clamped) const {
  const int count = static_cast<int>(points_.size());
  // A NaN index would reach the integer conversion below.
  if (std::isnan(index) || count == 0) return std::nullopt;
  if (index < 0) {
    if (!clamped) return std::nullopt;
    return Interpolation(&points_[0], count > 1 ? &points_[1] : nullptr, 0);
  }
  // Also keeps infinite or huge values away from the integer conversion, whose result would be
  // undefined.
  if (index > static_cast<float>(count)) return std::nullopt;
  const int first = engine::Mathf::FloorToInt(index);
  if (first + 1 >= count) return std::nullopt;
  const float fraction = index - static_cast<float>(first);
  return Interpolation(&points_[static_cast<std::size_t>(first)], &points_[static_cast<std::size_t>(first) + 1],
                       fraction);
}

std::vector<Vector3> ProcessedPathGroup::Explode(int steps) const { return Sample(steps, false); }

std::vector<Vector3> ProcessedPathGroup::SmoothExplode(int steps) const { return Sample(steps, true); }

// Samples are evenly spaced by distance, both ends included: 5 steps over length 8 fall at 0, 2,
// 4, 6 and 8.
std::vector<Vector3> ProcessedPathGroup::Sample(int steps, bool smooth) const {
  std::vector<Vector3> samples;
  // A single step would divide by zero below.
  if (steps < 2 || points_.empty()) return samples;
  samples.reserve(static_cast<std::size_t>(steps));
  for (int i = 0; i < steps; ++i) {
    const float dist = static_cast<float>(i) / static_cast<float>(steps - 1) * length_;
    // Clamping keeps a rounded distance from landing past the end and losing its sample.
    if (const auto at = Interpolate(dist, true)) samples.push_back(smooth ? at->smoothPosition() : at->position());
  }
  return samples;
}

}  // namespace TarsinExtra
