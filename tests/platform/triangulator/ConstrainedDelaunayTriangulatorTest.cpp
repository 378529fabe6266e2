// The constrained Delaunay triangulator: coverage of polygons with holes,
// the vertex and winding contract the workpiece relies on, refusal of
// degenerate and crossing contours, and reuse of one instance across calls.

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "platform/triangulator/Triangulator.h"

namespace {

using platform::CreateConstrainedDelaunayTriangulator;
using platform::Triangulation;
using platform::TriangulationStatus;
using platform::Triangulator;
using platform::TriangulatorPoint;
using platform::TriangulatorPolygon;
using Contour = std::vector<TriangulatorPoint>;

// Counter-clockwise with area 1. The first coverage test also compares result vertices with these
// points by position, so the order matters.
const Contour kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// Listed clockwise, so SignedArea gives -0.25 here.
const Contour kCentreHole = {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}};

// Contours go in as given, with neither winding nor validity checked here, so the same helper can
// build the polygons that Triangulate must refuse.
TriangulatorPolygon MakePolygon(const Contour& outer, const std::vector<Contour>& holes = {}) {
  TriangulatorPolygon polygon;
  polygon.AddContour(outer, false);
  for (const Contour& hole : holes) polygon.AddContour(hole, true);
  return polygon;
}

// Shoelace sum: positive for a counter-clockwise contour, negative for a clockwise one, so callers
// that may hold either winding take the absolute value.
double SignedArea(const Contour& c) {
  double twice = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const TriangulatorPoint& a = c[i];
    // The modulo pairs the last point with the first, which closes the contour without a repeated
    // point.
    const TriangulatorPoint& b = c[(i + 1) % c.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

// Half the cross product of the two edges leaving corner 0, so the sign tells the winding. Corners
// index the vertices unchecked; ExpectWellFormed tests their range before calling this.
double TriangleArea(const Triangulation& t, const platform::TriangulationTriangle& tri) {
  const auto& a = t.vertices[static_cast<std::size_t>(tri.corners[0])];
  const auto& b = t.vertices[static_cast<std::size_t>(tri.corners[1])];
  const auto& c = t.vertices[static_cast<std::size_t>(tri.corners[2])];
  return ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// The mean of the corners lies strictly inside any triangle that has area, so testing this one
// point tells on which side of a contour an uncrossed triangle lies.
TriangulatorPoint Centroid(const Triangulation& t, const platform::TriangulationTriangle& tri) {
  TriangulatorPoint c;
  for (const int corner : tri.corners) {
    c.x += t.vertices[static_cast<std::size_t>(corner)].x / 3;
    c.y += t.vertices[static_cast<std::size_t>(corner)].y / 3;
  }
  return c;
}

// Even-odd rule: a ray from p towards larger x flips the answer at each edge it crosses, so the
// winding of the contour does not matter. For (0.5, 0.5) in the unit square only the edge at x = 1
// counts, giving true.
bool Inside(const Contour& poly, TriangulatorPoint p) {
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is tested too.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    // The strict comparison on both ends counts a corner at exactly the ray's height consistently,
    // and skips horizontal edges, so the division below never has a zero divisor.
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x) {
      inside = !inside;
    }
  }
  return inside;
}

// An n-sided polygon inscribed in the circle, starting at (cx + r, cy). Its area is below that of
// the true circle (2r² for n = 4), which is why tests take expected areas from SignedArea instead
// of pi.
Contour Circle(double cx, double cy, double r, int n, bool clockwise = false) {
  Contour c;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n * (clockwise ? -1 : 1);
    c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return c;
}

// What every successful result must satisfy: indexes in range and equal to
// positions, corners counter-clockwise, and the covered area.
void ExpectWellFormed(const Triangulation& t, double area) {
  // A fatal assertion leaves only this helper; the calling test carries on after it.
  ASSERT_TRUE(t.ok());
  for (std::size_t i = 0; i < t.vertices.size(); ++i) EXPECT_EQ(t.vertices[i].index, static_cast<int>(i));
  double total = 0;
  for (const auto& tri : t.triangles) {
    for (const int corner : tri.corners) {
      // Must come before TriangleArea, which would otherwise read outside the vertices.
      ASSERT_GE(corner, 0);
      ASSERT_LT(corner, static_cast<int>(t.vertices.size()));
    }
    const double a = TriangleArea(t, tri);
    // Strict, so a triangle with no area fails as well as a clockwise one.
    EXPECT_GT(a, 0) << "a triangle winds clockwise";
    total += a;
  }
  // With every area positive, a lone gap or overlap shifts the sum. The tolerance only absorbs
  // rounding.
  EXPECT_NEAR(total, area, 1e-9);
}

// GoogleTest builds a new fixture for each test, so an instance and its result are reused only
// within one test.
class TriangulatorTest : public ::testing::Test {
 protected:
  std::unique_ptr<Triangulator> triangulator = CreateConstrainedDelaunayTriangulator();
  Triangulation result;
  engine::LogCapture log;
};

// ---- Coverage ----

TEST_F(TriangulatorTest, UnitSquareGivesTwoTrianglesOverItsPoints) {
  ASSERT_TRUE(triangulator->Triangulate(MakePolygon(kUnitSquare), result));
  ExpectWellFormed(result, 1);
  EXPECT_EQ(result.triangles.size(), 2u);
  ASSERT_EQ(result.vertices.size(), 4u);
  // Exact comparison: coordinates must come through unrounded and in input order.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(result.vertices[i].x, kUnitSquare[i].x);
    EXPECT_EQ(result.vertices[i].y, kUnitSquare[i].y);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(TriangulatorTest, HoleIsLeftUncovered) {
  // Either winding of either contour gives the same cover.
  const Contour reversedOuter(kUnitSquare.rbegin(), kUnitSquare.rend());
  // The second pass has a clockwise outer contour and a counter-clockwise hole, so the hole flag
  // has to decide what is left out, not the winding.
  const Contour reversedHole(kCentreHole.rbegin(), kCentreHole.rend());
  for (const auto& [outer, hole] : {std::pair{kUnitSquare, kCentreHole}, std::pair{reversedOuter, reversedHole}}) {
    ASSERT_TRUE(triangulator->Triangulate(MakePolygon(outer, {hole}), result));
    ExpectWellFormed(result, 1 - 0.25);
    // Four outer and four hole points; with one hole the formula below gives 8 + 2 - 2 = 8.
    EXPECT_EQ(result.vertices.size(), 8u);
    // A polygon of n vertices and h holes has n + 2h - 2 triangles.
    EXPECT_EQ(result.triangles.size(), 8u);
    // Count and total area cannot show where the triangles lie, so each centroid is checked
    // against the hole.
    for (const auto& tri : result.triangles) {
      EXPECT_FALSE(Inside(kCentreHole, Centroid(result, tri)));
    }
  }
}

TEST_F(TriangulatorTest, RoundContoursWithSeveralHoles) {
  // The holes touch neither each other nor the outline, so no vertices are shared and the triangle
  // count below is exact.
  const Contour outer = Circle(0.5, 0.5, 0.45, 300);
  const std::vector<Contour> holes = {Circle(0.3, 0.5, 0.1, 60, true), Circle(0.7, 0.5, 0.1, 60),
                                      Circle(0.5, 0.8, 0.05, 40)};
  // The first hole is clockwise and has a negative signed area; without the absolute value it
  // would be added instead of subtracted.
  double area = SignedArea(outer);
  for (const Contour& hole : holes) area -= std::abs(SignedArea(hole));
  ASSERT_TRUE(triangulator->Triangulate(MakePolygon(outer, holes), result));
  ExpectWellFormed(result, area);
  // 460 points and three holes: 460 + 6 - 2 = 464.
  EXPECT_EQ(result.triangles.size(), 300u + 60u + 60u + 40u + 2u * 3u - 2u);
  for (const auto& tri : result.triangles) {
    const TriangulatorPoint c = Centroid(result, tri);
    EXPECT_TRUE(Inside(outer, c));
    for (const Contour& hole : holes) EXPECT_FALSE(Inside(hole, c));
  }
}

// An unconstrained Delaunay triangulation of a comb joins the teeth across
// the gaps; the constraints keep every triangle inside the outline.
TEST_F(TriangulatorTest, ConcaveOutlineKeepsItsNotches) {
  // Three teeth on a base 0.2 high, with two gaps of 0.2 by 0.8, so the area is 1 - 0.32 = 0.68.
  const Contour comb = {{0, 0}, {1, 0}, {1, 1}, {0.8, 1}, {0.8, 0.2}, {0.6, 0.2}, {0.6, 1},
                        {0.4, 1}, {0.4, 0.2}, {0.2, 0.2}, {0.2, 1}, {0, 1}};
  ASSERT_TRUE(triangulator->Triangulate(MakePolygon(comb), result));
  ExpectWellFormed(result, SignedArea(comb));
  for (const auto& tri : result.triangles) EXPECT_TRUE(Inside(comb, Centroid(result, tri)));
}

TEST_F(TriangulatorTest, RepeatedPointsShareOneVertex) {
  // The closing point repeated, and one corner given twice in a row.
  const Contour repeated = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  ASSERT_TRUE(triangulator->Triangulate(MakePolygon(repeated), result));
  ExpectWellFormed(result, 1);
  // Six points go in, but only four positions differ.
  EXPECT_EQ(result.vertices.size(), 4u);
  EXPECT_EQ(result.triangles.size(), 2u);
}

// Two squares meeting at one corner: a pinch, not a crossing.
TEST_F(TriangulatorTest, ContourTouchingItselfAtAPointIsAccepted) {
  // (0.5, 0.5) is visited twice, so eight points make seven vertices. Each square adds 0.25 to the
  // area.
  const Contour figureEight = {{0, 0}, {0.5, 0}, {0.5, 0.5}, {1, 0.5}, {1, 1}, {0.5, 1}, {0.5, 0.5}, {0, 0.5}};
  ASSERT_TRUE(triangulator->Triangulate(MakePolygon(figureEight), result));
  ExpectWellFormed(result, 0.5);
  EXPECT_EQ(result.vertices.size(), 7u);
}

// ---- Refusals ----

TEST_F(TriangulatorTest, DegenerateAndCrossingPolygonsAreRefused) {
  const double nan = std::nan("");
  struct Case {
    std::string name;
    TriangulatorPolygon polygon;
    TriangulationStatus status;
  };
  // Built by hand, since MakePolygon adds an outer contour every time.
  TriangulatorPolygon noOuter;
  noOuter.AddContour(kCentreHole, true);
  TriangulatorPolygon twoOuters = MakePolygon(kUnitSquare);
  // Two outer contours are expected to give the same status as none.
  twoOuters.AddContour(kCentreHole, false);
  // The bow-tie's two halves cancel to a signed area of zero, yet it must be reported as crossing,
  // not as ZeroArea. The collinear cases have enough points, so their refusal cannot come from the
  // point count.
  const std::vector<Case> cases = {
      {"collinear", MakePolygon({{0, 0}, {0.5, 0.5}, {1, 1}, {0.25, 0.25}}), TriangulationStatus::ZeroArea},
      {"one point repeated", MakePolygon({{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}), TriangulationStatus::ZeroArea},
      {"bow-tie", MakePolygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), TriangulationStatus::CrossingContours},
      {"hole crossing the outer contour", MakePolygon(kUnitSquare, {{{0.5, 0.5}, {1.5, 0.5}, {1.5, 0.7}}}),
       TriangulationStatus::CrossingContours},
      {"crossing holes", MakePolygon(kUnitSquare, {kCentreHole, {{0.5, 0.5}, {0.9, 0.5}, {0.9, 0.9}}}),
       TriangulationStatus::CrossingContours},
      {"collinear hole", MakePolygon(kUnitSquare, {{{0.2, 0.2}, {0.4, 0.4}, {0.3, 0.3}}}),
       TriangulationStatus::ZeroArea},
      {"two points", MakePolygon({{0, 0}, {1, 1}}), TriangulationStatus::TooFewPoints},
      {"hole of two points", MakePolygon(kUnitSquare, {{{0.2, 0.2}, {0.4, 0.4}}}), TriangulationStatus::TooFewPoints},
      {"empty", TriangulatorPolygon(), TriangulationStatus::NoOuterContour},
      {"no outer contour", noOuter, TriangulationStatus::NoOuterContour},
      {"two outer contours", twoOuters, TriangulationStatus::NoOuterContour},
      {"NaN", MakePolygon({{0, 0}, {1, nan}, {1, 1}}), TriangulationStatus::NotFinite},
      // There and back along two edges: points that make a turn but no area.
      {"no area inside", MakePolygon({{0, 0}, {1, 0}, {1, 1}, {1, 0}}), TriangulationStatus::ZeroArea},
  };
  for (const Case& c : cases) {
    // Keeps the count of exactly one warning tied to this case.
    log.Clear();
    // Starts true so that a call that throws also fails the check for a refusal.
    bool ok = true;
    EXPECT_NO_THROW(ok = triangulator->Triangulate(c.polygon, result)) << c.name;
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_TRUE(result.vertices.empty()) << c.name;
    EXPECT_TRUE(result.triangles.empty()) << c.name;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Triangulator: region skipped")) << c.name;
  }
}

// ---- Reuse ----

void ExpectSameResult(const Triangulation& a, const Triangulation& b) {
  // Status and sizes are fatal checks because the loops index both results by the same position.
  ASSERT_EQ(a.status, b.status);
  ASSERT_EQ(a.vertices.size(), b.vertices.size());
  for (std::size_t i = 0; i < a.vertices.size(); ++i) {
    EXPECT_EQ(a.vertices[i].x, b.vertices[i].x);
    EXPECT_EQ(a.vertices[i].y, b.vertices[i].y);
    EXPECT_EQ(a.vertices[i].index, b.vertices[i].index);
  }
  ASSERT_EQ(a.triangles.size(), b.triangles.size());
  for (std::size_t i = 0; i < a.triangles.size(); ++i) {
    // Stricter than the same set of triangles: their order and the rotation of their corners must
    // match too.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a.triangles[i].corners[k], b.triangles[i].corners[k]) << i;
  }
}

TEST_F(TriangulatorTest, ReusedInstanceMatchesAFreshOne) {
  const TriangulatorPolygon ring = MakePolygon(Circle(0.5, 0.5, 0.4, 120), {Circle(0.5, 0.5, 0.2, 50)});
  const TriangulatorPolygon bowTie = MakePolygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}});

  // The shared instance first works on other polygons, a refused one among them.
  ASSERT_TRUE(triangulator->Triangulate(MakePolygon(kUnitSquare, {kCentreHole}), result));
  EXPECT_FALSE(triangulator->Triangulate(bowTie, result));
  ASSERT_TRUE(triangulator->Triangulate(ring, result));

  Triangulation fresh;
  // The temporary instance is destroyed when this statement ends, while its result is still read
  // below.
  ASSERT_TRUE(CreateConstrainedDelaunayTriangulator()->Triangulate(ring, fresh));
  ExpectSameResult(result, fresh);
  // Two equal results could both be wrong, so the area is checked as well. Both circles run
  // counter-clockwise, so the plain difference is right.
  ExpectWellFormed(result, SignedArea(Circle(0.5, 0.5, 0.4, 120)) - SignedArea(Circle(0.5, 0.5, 0.2, 50)));
}

TEST_F(TriangulatorTest, RepeatedCallsKeepTheResultStorage) {
  const TriangulatorPolygon ring = MakePolygon(Circle(0.5, 0.5, 0.4, 120), {Circle(0.5, 0.5, 0.2, 50)});
  ASSERT_TRUE(triangulator->Triangulate(ring, result));
  // These addresses stay the same only if neither vector reallocates in the calls that follow.
  const auto* vertices = result.vertices.data();
  const auto* triangles = result.triangles.data();
  // A much smaller result in between: dropping to 4 vertices from 170 must not give up the larger
  // storage.
  ASSERT_TRUE(triangulator->Triangulate(MakePolygon(kUnitSquare), result));
  ASSERT_TRUE(triangulator->Triangulate(ring, result));
  EXPECT_EQ(result.vertices.data(), vertices);
  EXPECT_EQ(result.triangles.data(), triangles);
}

TEST(TriangulatorPolygonTest, ContoursBuiltPointByPoint) {
  TriangulatorPolygon polygon;
  polygon.AddPoint(0, 0);  // begins an outer contour by itself
  polygon.AddPoint(1, 0);
  polygon.AddPoint(0, 1);
  polygon.BeginContour(true);
  polygon.AddPoint(0.1, 0.1);
  polygon.AddPoint(0.2, 0.1);
  polygon.AddPoint(0.1, 0.2);
  ASSERT_EQ(polygon.Contours().size(), 2u);
  EXPECT_FALSE(polygon.Contours()[0].hole);
  EXPECT_TRUE(polygon.Contours()[1].hole);
  // Index 2 counts within the hole, although that point was the sixth one added to the polygon.
  EXPECT_EQ(polygon.ContourPoints(polygon.Contours()[1])[2].y, 0.2);
  polygon.Clear();
  EXPECT_TRUE(polygon.Contours().empty());
  EXPECT_TRUE(polygon.Points().empty());
}

}  // namespace
