#pragma once
// Port of the constrained Delaunay triangulator for polygons with holes.
// The workpiece hands it one region at a time (an outer contour and its hole
// contours, points of the unit square) on every carve stroke, so both the
// input polygon and the result are buffers that the caller keeps and refills:
// in the steady state neither allocates.
//
// The implementation (CGAL's 2D constrained Delaunay triangulation) lives in
// ConstrainedDelaunayTriangulator.cpp alone; nothing here includes CGAL.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace platform {

struct TriangulatorPoint {
  double x = 0;
  double y = 0;
};

// One polygon: exactly one outer contour and any number of hole contours.
// A contour is a closed chain: its last point joins its first, which is not
// repeated at the end. Holes lie inside the outer contour and apart from
// each other (they may touch it or each other at points).
class TriangulatorPolygon {
 public:
  struct Contour {
    std::size_t begin = 0;  // into Points()
    std::size_t end = 0;
    bool hole = false;
  };

  // Forgets every contour and keeps the storage.
  void Clear() {
    points_.clear();
    contours_.clear();
  }
  // Starts a contour; the points that AddPoint appends next belong to it.
  void BeginContour(bool hole) { contours_.push_back({points_.size(), points_.size(), hole}); }
  // Appends to the contour begun last (begins an outer one when none is).
  void AddPoint(double x, double y) {
    if (contours_.empty()) BeginContour(false);
    points_.push_back({x, y});
    contours_.back().end = points_.size();
  }
  void AddContour(std::span<const TriangulatorPoint> points, bool hole) {
    BeginContour(hole);
    for (const TriangulatorPoint& p : points) AddPoint(p.x, p.y);
  }

  std::span<const Contour> Contours() const { return contours_; }
  std::span<const TriangulatorPoint> Points() const { return points_; }
  std::span<const TriangulatorPoint> ContourPoints(const Contour& contour) const {
    return std::span<const TriangulatorPoint>(points_).subspan(contour.begin, contour.end - contour.begin);
  }

 private:
  std::vector<TriangulatorPoint> points_;
  std::vector<Contour> contours_;
};

// What became of the last Triangulate call. Every value but Ok means the
// region was refused: the result is empty and a warning was logged.
enum class TriangulationStatus {
  Ok,
  NoOuterContour,    // none, or more than one, outer contour
  TooFewPoints,      // a contour with fewer than 3 points
  NotFinite,         // a coordinate is NaN or infinite
  ZeroArea,          // a contour whose points all lie on one line, or no area inside
  CrossingContours,  // two contour segments cross (also a self-crossing contour)
  Failed,            // the triangulation itself failed
};

struct TriangulationVertex {
  double x = 0;
  double y = 0;
  int index = 0;  // its position in Triangulation::vertices
};

struct TriangulationTriangle {
  int corners[3] = {0, 0, 0};  // indexes into Triangulation::vertices
};

// Vertex order: the polygon's points in input order (outer contour first,
// then the holes in the order added); a point equal to an earlier one is not
// repeated and its corners use the earlier vertex. No other vertex is added.
// Triangles cover the inside of the outer contour minus the holes, each with
// its corners counter-clockwise in the (x, y) plane (positive signed area).
struct Triangulation {
  TriangulationStatus status = TriangulationStatus::Ok;
  std::vector<TriangulationVertex> vertices;
  std::vector<TriangulationTriangle> triangles;

  bool ok() const { return status == TriangulationStatus::Ok; }
  // Empties the lists and keeps their storage.
  void Clear() {
    status = TriangulationStatus::Ok;
    vertices.clear();
    triangles.clear();
  }
};

class Triangulator {
 public:
  virtual ~Triangulator() = default;

  // Triangulates the polygon into `out`, whose buffers are reused. Never
  // throws: a refused polygon leaves `out` empty with its status set, logs a
  // warning and returns false.
  virtual bool Triangulate(const TriangulatorPolygon& polygon, Triangulation& out) = 0;
};

// The constrained Delaunay triangulator (no quality refinement, no area
// limit). Each instance keeps its own scratch, among it an arena that grows
// to the largest polygon met and holds the triangulation during a call, so
// give each thread its own.
std::unique_ptr<Triangulator> CreateConstrainedDelaunayTriangulator();

}  // namespace platform
