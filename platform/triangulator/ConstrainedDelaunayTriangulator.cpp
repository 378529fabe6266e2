// The triangulator port filled by CGAL's 2D constrained Delaunay
// triangulation. CGAL is included here and nowhere else: it is by far the
// heaviest header set of the project.

#include <cmath>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/triangulator/TriangulationArena.h"

// CGAL's containers take their allocator from this macro when it is set
// before the first CGAL header: the vertices and faces of each polygon's
// triangulation then come from the triangulator's arena. No other source
// includes CGAL, so no other one can see its containers differently.
#define CGAL_ALLOCATOR(T) ::platform::ArenaAllocator<T>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_face_base_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_data_structure_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include "engine/core/Debug.h"
#include "platform/triangulator/Triangulator.h"

namespace platform {
namespace {

struct VertexInfo {
  int index = -1;  // into Triangulation::vertices; -1 for a vertex CGAL added
};

struct FaceInfo {
  // How many contours lie between the face and the outside; -1 unmarked.
  // Faces at an odd level are inside the polygon.
  int nestingLevel = -1;
};

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, Kernel>;
using FaceBase = CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel,
                                                           CGAL::Constrained_triangulation_face_base_2<Kernel>>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Exact_predicates_tag lets crossing constraints in (CGAL then adds their
// crossing point as a vertex) instead of throwing half-way through an
// insertion; a crossing is detected by that extra vertex and refused.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, DataStructure, CGAL::Exact_predicates_tag>;
using Point = Cdt::Point;

std::string_view Describe(TriangulationStatus status) {
  switch (status) {
    case TriangulationStatus::Ok: return "ok";
    case TriangulationStatus::NoOuterContour: return "the polygon needs exactly one outer contour";
    case TriangulationStatus::TooFewPoints: return "a contour has fewer than 3 points";
    case TriangulationStatus::NotFinite: return "a point is not finite";
    case TriangulationStatus::ZeroArea: return "the polygon encloses no area";
    case TriangulationStatus::CrossingContours: return "contour segments cross";
    case TriangulationStatus::Failed: return "the triangulation failed";
  }
  return "unknown";
}

class ConstrainedDelaunayTriangulator final : public Triangulator {
 public:
  bool Triangulate(const TriangulatorPolygon& polygon, Triangulation& out) override {
    out.Clear();
    TriangulationStatus status = TriangulationStatus::Failed;
    std::string failure;
    try {
      status = Run(polygon, out);
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown exception";
    }
    if (status == TriangulationStatus::Ok) return true;
    out.Clear();
    out.status = status;
    std::string message = "Triangulator: region skipped: ";
    message += Describe(status);
    if (!failure.empty()) message += " (" + failure + ")";
    engine::Debug::LogWarning(message);
    return false;
  }

 private:
  TriangulationStatus Run(const TriangulatorPolygon& polygon, Triangulation& out) {
    const TriangulationStatus checked = Check(polygon);
    if (checked != TriangulationStatus::Ok) return checked;

    // A fresh triangulation per polygon, all of it in the arena: declared
    // after the scope, it is gone before the scope rewinds the arena.
    const ArenaScope scope(arena_);
    Cdt cdt;
    InsertPoints(cdt, polygon, out);
    for (const TriangulatorPolygon::Contour& contour : polygon.Contours()) {
      InsertConstraints(cdt, contour);
      if (cdt.number_of_vertices() != out.vertices.size()) return TriangulationStatus::CrossingContours;
    }
    MarkNestingLevels(cdt);
    if (!CollectTriangles(cdt, out)) return TriangulationStatus::Failed;
    if (out.triangles.empty()) return TriangulationStatus::ZeroArea;
    return TriangulationStatus::Ok;
  }

  static TriangulationStatus Check(const TriangulatorPolygon& polygon) {
    int outerCount = 0;
    for (const TriangulatorPolygon::Contour& contour : polygon.Contours()) {
      if (!contour.hole) ++outerCount;
    }
    if (outerCount != 1) return TriangulationStatus::NoOuterContour;
    for (const TriangulatorPoint& p : polygon.Points()) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return TriangulationStatus::NotFinite;
    }
    for (const TriangulatorPolygon::Contour& contour : polygon.Contours()) {
      const auto points = polygon.ContourPoints(contour);
      if (points.size() < 3) return TriangulationStatus::TooFewPoints;
      if (IsOnOneLine(points)) return TriangulationStatus::ZeroArea;
    }
    return TriangulationStatus::Ok;
  }

  // Exact: true when no three of the points make a turn.
  static bool IsOnOneLine(std::span<const TriangulatorPoint> points) {
    const Point first(points[0].x, points[0].y);
    std::size_t i = 1;
    while (i < points.size() && Point(points[i].x, points[i].y) == first) ++i;
    if (i == points.size()) return true;
    const Point second(points[i].x, points[i].y);
    for (++i; i < points.size(); ++i) {
      if (CGAL::orientation(first, second, Point(points[i].x, points[i].y)) != CGAL::COLLINEAR) return false;
    }
    return true;
  }

  // In contour order, each point next to the one before: the walk from the
  // last vertex to the new point's face is short, and for polygons of a few
  // dozen points that beats sorting them first. The flips use CGAL's
  // symbolic perturbation for points on one circle, so the triangulation
  // does not depend on the insertion order.
  //
  // Each point goes in as Cdt::insert does it (insert, then the flips that
  // restore the Delaunay property) minus the clearing of constraint marks
  // around the new vertex, which finds none: no constraint exists before
  // every point is in.
  void InsertPoints(Cdt& cdt, const TriangulatorPolygon& polygon, Triangulation& out) {
    const std::span<const TriangulatorPoint> input = polygon.Points();
    handles_.resize(input.size());
    Cdt::Face_handle hint;
    for (std::size_t i = 0; i < input.size(); ++i) {
      const Cdt::Vertex_handle vertex = cdt.Cdt::Triangulation::insert(Point(input[i].x, input[i].y), hint);
      cdt.flip_around(vertex);
      handles_[i] = vertex;
      hint = vertex->face();
    }
    // Indexes follow the input order; a repeated point keeps its first one.
    for (std::size_t i = 0; i < input.size(); ++i) {
      VertexInfo& info = handles_[i]->info();
      if (info.index >= 0) continue;
      info.index = static_cast<int>(out.vertices.size());
      out.vertices.push_back({input[i].x, input[i].y, info.index});
    }
  }

  // Nearly every contour segment is already an edge once the points are in
  // (neighbouring points of a dense outline are nearest neighbours): such an
  // edge is only marked, as insert_constraint would, without its work
  // lists. A segment that is no edge, or only partly one (a point lies on
  // it), or crosses another goes through insert_constraint.
  void InsertConstraints(Cdt& cdt, const TriangulatorPolygon::Contour& contour) const {
    const std::size_t n = contour.end - contour.begin;
    for (std::size_t i = 0; i < n; ++i) {
      const Cdt::Vertex_handle a = handles_[contour.begin + i];
      const Cdt::Vertex_handle b = handles_[contour.begin + (i + 1 == n ? 0 : i + 1)];
      // A point repeated next to itself gives no segment.
      if (a == b) continue;
      Cdt::Face_handle face;
      int edge = 0;
      if (cdt.dimension() == 2 && cdt.is_edge(a, b, face, edge)) {
        face->set_constraint(edge, true);
        face->neighbor(edge)->set_constraint(cdt.mirror_index(face, edge), true);
      } else {
        cdt.insert_constraint(a, b);
      }
    }
  }

  // Floods the faces from the outside: crossing a constraint goes one level
  // deeper. Borders are taken first in, first out, so a face next to two
  // regions gets the shallower level.
  void MarkNestingLevels(const Cdt& cdt) {
    borders_.clear();
    Flood(cdt.infinite_face(), 0);
    for (std::size_t next = 0; next < borders_.size(); ++next) {
      const Cdt::Edge e = borders_[next];
      const Cdt::Face_handle neighbour = e.first->neighbor(e.second);
      if (neighbour->info().nestingLevel == -1) Flood(neighbour, e.first->info().nestingLevel + 1);
    }
  }

  void Flood(Cdt::Face_handle start, int level) {
    stack_.clear();
    stack_.push_back(start);
    while (!stack_.empty()) {
      const Cdt::Face_handle face = stack_.back();
      stack_.pop_back();
      if (face->info().nestingLevel != -1) continue;
      face->info().nestingLevel = level;
      for (int i = 0; i < 3; ++i) {
        const Cdt::Face_handle neighbour = face->neighbor(i);
        if (neighbour->info().nestingLevel != -1) continue;
        if (face->is_constrained(i)) {
          borders_.emplace_back(face, i);
        } else {
          stack_.push_back(neighbour);
        }
      }
    }
  }

  static bool CollectTriangles(const Cdt& cdt, Triangulation& out) {
    for (const Cdt::Face_handle face : cdt.finite_face_handles()) {
      if (face->info().nestingLevel % 2 != 1) continue;
      TriangulationTriangle triangle;
      // CGAL keeps the corners of a finite face counter-clockwise.
      for (int i = 0; i < 3; ++i) {
        const int index = face->vertex(i)->info().index;
        if (index < 0) return false;
        triangle.corners[i] = index;
      }
      out.triangles.push_back(triangle);
    }
    return true;
  }

  TriangulationArena arena_;                 // holds the triangulation during a call
  std::vector<Cdt::Vertex_handle> handles_;  // per input point
  std::vector<Cdt::Face_handle> stack_;
  std::vector<Cdt::Edge> borders_;
};

}  // namespace

std::unique_ptr<Triangulator> CreateConstrainedDelaunayTriangulator() {
  return std::make_unique<ConstrainedDelaunayTriangulator>();
}

}  // namespace platform
