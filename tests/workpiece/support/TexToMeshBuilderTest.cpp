/*
 * Checks the step from a region's pixel loops to triangles. BuildRaw() triangulates the loops in
 * normalized coordinates and gives nothing for loops it cannot use; Build() lays the result flat
 * on top of a box as a mesh, with the corners reversed so that it faces up. Most regions come from
 * grids run through TexToMesh, the unusable ones are filled in by hand. Comparing areas shows gaps
 * and overlaps that a triangle count would miss.
 */
#include "workpiece/support/TexToMeshBuilder.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/Math2DUtils.h"
#include "tests/workpiece/GridFixtures.h"
#include "workpiece/support/TexToMesh.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using Support::TexMeshData;
using Support::TexToMesh;
using Support::TexToMeshBuilder;
using workpiecetest::CarveGrid;

// Half the cross product of two sides, positive for counter-clockwise corners: (0, 0), (1, 0), (0,
// 1) gives 0.5, and swapping the last two gives -0.5.
double SignedArea(const platform::Triangulation& t, const platform::TriangulationTriangle& tri) {
  const auto& a = t.vertices[static_cast<std::size_t>(tri.corners[0])];
  const auto& b = t.vertices[static_cast<std::size_t>(tri.corners[1])];
  const auto& c = t.vertices[static_cast<std::size_t>(tri.corners[2])];
  return 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// Sums the cross products of neighbouring points, the last one paired with the first. The absolute
// value makes the loop's direction irrelevant, so outer loops and holes can be measured alike. The
// unit square sums to 2 and gives 1; no points give 0.
double PolygonArea(const std::vector<Vector2>& points) {
  double sum = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector2 p = points[i];
    const Vector2 q = points[(i + 1) % points.size()];
    // Widened to double before multiplying, since the areas are later compared to within 1e-9.
    sum += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return std::abs(sum) / 2;
}

class TexToMeshBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override { TexToMesh::ResetScratch(); }
};

TEST_F(TexToMeshBuilderTest, SquareGivesTwoCounterClockwiseTriangles) {
  const TexMeshData data = TexToMesh::CreateTexMeshData(
      CarveGrid({"........", "..####..", "..####..", "..####..", "..####..", "........", "........", "........"}));
  ASSERT_EQ(data.regions.size(), 1u);
  const std::optional<platform::Triangulation> t = TexToMeshBuilder::BuildRaw(data.regions[0]);
  ASSERT_TRUE(t.has_value());
  ASSERT_EQ(t->vertices.size(), 4u);
  ASSERT_EQ(t->triangles.size(), 2u);
  // Each vertex carries its own position as index, so a triangle's corners can be used directly as
  // subscripts.
  for (std::size_t i = 0; i < t->vertices.size(); ++i) EXPECT_EQ(t->vertices[i].index, static_cast<int>(i));
  double area = 0;
  for (const auto& tri : t->triangles) {
    EXPECT_GT(SignedArea(*t, tri), 0.0);
    area += SignedArea(*t, tri);
  }
  // The loop runs through cell coordinates, so a block of cells 2 to 5 is 3 wide, not 4: 3 / 8
  // squared is 0.140625.
  EXPECT_NEAR(area, (3.0 / 8) * (3.0 / 8), 1e-12);
}

TEST_F(TexToMeshBuilderTest, FlatMeshFacesUpAtTheTopOfTheBoxAndReachesItsFarSide) {
  // No cell is carved, so the loop ends at cell 15 of 16, which counts as 1 at the far border. As
  // a plain 15 / 16 it would put x at 1.75 instead of 2.
  const TexMeshData data = TexToMesh::CreateTexMeshData(Support::BoolGrid(16, 16, false));
  ASSERT_EQ(data.regions.size(), 1u);
  const Vector3 min{-2, 0, 10};
  const Vector3 max{2, 0.5f, 14};
  const std::unique_ptr<engine::Mesh> mesh = TexToMeshBuilder::Build(data.regions[0], min, max);
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertexCount(), 4);
  for (const Vector3 n : mesh->normals()) EXPECT_EQ(n, Vector3::up);
  for (const Vector3 v : mesh->vertices()) {
    EXPECT_EQ(v.y, max.y);
    EXPECT_TRUE(v.x == min.x || v.x == max.x) << v;
    EXPECT_TRUE(v.z == min.z || v.z == max.z) << v;
  }
  // The lowest y is the top of the box, so the mesh has no thickness.
  EXPECT_EQ(mesh->bounds().min(), Vector3(min.x, max.y, min.z));
  EXPECT_EQ(mesh->bounds().max(), max);
  // Corners reversed: clockwise seen from above (y up, z away from the viewer).
  const auto tris = mesh->triangles();
  ASSERT_EQ(tris.size(), 6u);
  for (std::size_t i = 0; i < tris.size(); i += 3) {
    const Vector3 a = mesh->vertices()[static_cast<std::size_t>(tris[i])];
    const Vector3 b = mesh->vertices()[static_cast<std::size_t>(tris[i + 1])];
    const Vector3 c = mesh->vertices()[static_cast<std::size_t>(tris[i + 2])];
    // Corners (0, 0, 0), (0, 0, 1), (1, 0, 0) give a cross product of +1 in y, the order wanted
    // here.
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f);
  }
}

TEST_F(TexToMeshBuilderTest, TrianglesNeverCoverAHole) {
  const TexMeshData data = TexToMesh::CreateTexMeshData(CarveGrid({
      "############",
      "############",
      "############",
      "#####..#####",
      "####....####",
      "####....####",
      "#####..#####",
      "############",
      "############",
      "############",
      "###......###",
      "###......###",
      "############",
      "############",
      "############",
  }));
  ASSERT_EQ(data.regions.size(), 1u);
  const TexMeshData::PixelRegion& region = data.regions[0];
  ASSERT_EQ(region.inLoops.size(), 2);
  const std::optional<platform::Triangulation> t = TexToMeshBuilder::BuildRaw(region);
  ASSERT_TRUE(t.has_value());

  std::vector<std::vector<Vector2>> holes;
  // What the triangles should cover: the area within the outer loop less that within each hole
  // loop.
  double expectedArea = PolygonArea(region.PixelToNormalized(region.outLoop));
  for (int i = 0; i < region.inLoops.size(); ++i) {
    holes.push_back(region.PixelToNormalized(region.inLoops[i]));
    expectedArea -= PolygonArea(holes.back());
  }
  double area = 0;
  for (const auto& tri : t->triangles) {
    area += SignedArea(*t, tri);
    // The mean of the corners lies inside its triangle, so a triangle filling a hole is caught
    // here. The total area below catches missing or overlapping ones.
    Vector2 centroid;
    for (const int corner : tri.corners) {
      centroid += Vector2(static_cast<float>(t->vertices[static_cast<std::size_t>(corner)].x),
                          static_cast<float>(t->vertices[static_cast<std::size_t>(corner)].y)) / 3.0f;
    }
    for (const auto& hole : holes) EXPECT_FALSE(TarsinExtra::Math2DUtils::IsPointInPoly(centroid, hole)) << centroid;
  }
  EXPECT_NEAR(area, expectedArea, 1e-9);
}

TEST_F(TexToMeshBuilderTest, CrossingOrEmptyLoopsGiveNoneWithoutThrowing) {
  TexMeshData::PixelRegion bowTie;
  bowTie.size = {8, 8};
  // The sides (0, 0) to (4, 4) and (4, 0) to (0, 4) cross at (2, 2).
  bowTie.outLoop = {{0, 0}, {4, 4}, {4, 0}, {0, 4}};
  EXPECT_NO_THROW(EXPECT_FALSE(TexToMeshBuilder::BuildRaw(bowTie).has_value()));

  TexMeshData::PixelRegion crossingHole;
  crossingHole.size = {8, 8};
  crossingHole.outLoop = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  // Reaches from x = 2 to x = 6 and so cuts through the outer loop's side at x = 4.
  const std::vector<Vector2Int> hole{{2, 2}, {6, 2}, {6, 3}, {2, 3}};
  crossingHole.inLoops.Add(hole);
  EXPECT_NO_THROW(EXPECT_FALSE(TexToMeshBuilder::BuildRaw(crossingHole).has_value()));

  // Has a size but no outer loop at all. BuildRaw() gives no value and Build() turns that into a
  // null mesh.
  TexMeshData::PixelRegion empty;
  empty.size = {8, 8};
  EXPECT_FALSE(TexToMeshBuilder::BuildRaw(empty).has_value());
  EXPECT_EQ(TexToMeshBuilder::Build(empty, Vector3(), Vector3::one), nullptr);
}

}  // namespace
