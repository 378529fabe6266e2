// The spatial index of a mesh copy: an empty mesh, a flat quad (one cell
// layer, with texture coordinates read and extrapolated), and a zero-area
// triangle that must not poison the texture coordinate lookup.

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "foundation/geometry/MeshDetail.h"
#include "tests/engine/math/MathExpect.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using TarsinExtra::MeshDetail;

// A 10 x 10 quad at y = 0 with texture coordinates 0..1; triangle 0 is
// (0, 2, 1), triangle 3 is (2, 3, 1).
std::unique_ptr<engine::Mesh> FlatQuad(std::vector<int> triangles = {0, 2, 1, 2, 3, 1}) {
  auto mesh = std::make_unique<engine::Mesh>("quad");
  const std::vector<Vector3> vertices = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 10}};
  const std::vector<Vector2> uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  mesh->SetVertices(vertices);
  mesh->SetUVs(0, uvs);
  mesh->SetTriangles(triangles, 0);
  return mesh;
}

TEST(MeshDetailTest, EmptyMeshHasNoCellsAndAnswersWithDefaults) {
  const MeshDetail detail(engine::Mesh("empty"));
  EXPECT_TRUE(detail.spatials().empty());
  EXPECT_EQ(detail.GetClosestPoint({1, 2, 3}), Vector3(1, 2, 3));
  Vector2 uv{7, 7};
  EXPECT_FALSE(detail.CalculateUVCoordinate({0, 0, 0}, uv, 100));
  EXPECT_EQ(uv, Vector2::zero);
  EXPECT_EQ(detail.GetNearestSpatial({0, 0, 0}), nullptr);
}

TEST(MeshDetailTest, FlatMeshGetsOneLayerWithEveryVertexInExactlyOneCell) {
  const MeshDetail detail(*FlatQuad());
  ASSERT_EQ(detail.spatials().size(), 4u);  // one corner vertex per cell
  std::multiset<int> seen;
  for (const MeshDetail::Spatial& cell : detail.spatials()) {
    EXPECT_EQ(cell.bounds.center.y, 0.0f);
    EXPECT_EQ(cell.bounds.size().y, 0.0f);
    seen.insert(cell.indexes.begin(), cell.indexes.end());
  }
  EXPECT_EQ(seen, (std::multiset<int>{0, 1, 2, 3}));

  const MeshDetail::Spatial* corner = detail.GetNearestSpatial({10, 0, 0});
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->indexes, std::vector<int>{1});
  EXPECT_EQ(corner->tris, (std::vector<int>{0, 3}));
}

TEST(MeshDetailTest, TextureCoordinateNeedsAContainingCellUnlessARadiusIsGiven) {
  const MeshDetail detail(*FlatQuad());
  Vector2 uv;
  // The centre lies in no cell: every cell holds a corner.
  EXPECT_FALSE(detail.CalculateUVCoordinate({5, 0, 5}, uv));
  ASSERT_TRUE(detail.CalculateUVCoordinate({5, 0, 5}, uv, 100));
  EXPECT_TRUE(mathtest::Near(uv, Vector2(0.5f, 0.5f), 1e-5f));

  ASSERT_TRUE(detail.CalculateUVCoordinate({0.5f, 0, 0.5f}, uv));
  EXPECT_TRUE(mathtest::Near(uv, Vector2(0.05f, 0.05f), 1e-5f));
  // Outside the quad the coordinate is extrapolated, not clamped.
  ASSERT_TRUE(detail.CalculateUVCoordinate({-0.5f, 0, 0.5f}, uv, 1));
  EXPECT_TRUE(mathtest::Near(uv, Vector2(-0.05f, 0.05f), 1e-5f));
}

TEST(MeshDetailTest, ZeroAreaTriangleIsSkippedByTheTextureCoordinateLookup) {
  // Triangle 0 repeats a vertex; the real triangle follows it in the same cell.
  const MeshDetail detail(*FlatQuad({0, 0, 1, 0, 2, 1}));
  Vector2 uv;
  ASSERT_TRUE(detail.CalculateUVCoordinate({0.5f, 0, 0.5f}, uv));
  EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
  EXPECT_TRUE(mathtest::Near(uv, Vector2(0.05f, 0.05f), 1e-5f));

  // A cell whose only triangle has no area gives no coordinate at all.
  const MeshDetail degenerate(*FlatQuad({0, 0, 1}));
  EXPECT_FALSE(degenerate.CalculateUVCoordinate({0.5f, 0, 0.5f}, uv));
  EXPECT_EQ(uv, Vector2::zero);
}

TEST(MeshDetailTest, NearbyVerticesIncludeTheRadiusItselfAndHonourTheExclusion) {
  const MeshDetail detail(*FlatQuad());
  EXPECT_EQ(detail.GetNearbyIndexesSpatial({0, 0, 0}, 100), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(detail.GetNearbyIndexesSpatial({0, 0, 0}, 100, [](int i) { return i == 2; }), (std::set<int>{0, 1}));
  EXPECT_EQ(detail.GetNearbyIndexesSpatial({0, 0, 0}, 99.9f), std::set<int>{0});
  EXPECT_EQ(detail.GetClosestPoint({9, 3, 8}), Vector3(10, 0, 10));
}

TEST(MeshDetailTest, NearbyTrianglesAreMeasuredToTheirSurface) {
  const MeshDetail detail(*FlatQuad());
  EXPECT_EQ(detail.GetNearbyTriIndexesSpatial({0.5f, 1, 0.5f}, 1), std::set<int>{0});
  EXPECT_TRUE(detail.GetNearbyTriIndexesSpatial({0.5f, 1, 0.5f}, 0.99f).empty());
}

TEST(MeshDetailTest, CellsOrderedByDistanceAndTheNearestOneWithinALimit) {
  const MeshDetail detail(*FlatQuad());
  const auto ordered = detail.GetNearbySpatials({9, 0, 9}, 1000, true);
  ASSERT_EQ(ordered.size(), 4u);
  EXPECT_EQ(ordered.front()->indexes, std::vector<int>{3});
  EXPECT_EQ(ordered.back()->indexes, std::vector<int>{0});
  EXPECT_EQ(detail.GetNearbySpatials({9, 0, 9}, 1000, false).front(), &detail.spatials().front());

  EXPECT_EQ(detail.GetNearestSpatial({50, 0, 50}, 0.0f), nullptr);
  EXPECT_NE(detail.GetNearestSpatial({50, 0, 50}, -1.0f), nullptr);  // negative: no limit
}

TEST(MeshDetailTest, PointAboveTheCentroidProjectsWithEqualWeights) {
  Vector3 projected, barycentric, closest;
  float distanceSqr = 0;
  MeshDetail::ProjectPointOnTriangle({1, 2, 1}, {0, 0, 0}, {3, 0, 0}, {0, 0, 3}, projected, barycentric, closest,
                                     distanceSqr);
  EXPECT_TRUE(mathtest::Near(projected, Vector3(1, 0, 1), 1e-5f));
  EXPECT_TRUE(mathtest::Near(barycentric, Vector3(1.0f / 3, 1.0f / 3, 1.0f / 3), 1e-5f));
  EXPECT_NEAR(distanceSqr, 4.0f, 1e-5f);
}

TEST(MeshDetailTest, VertexOutsideTheMeshBoundsIsReported) {
  const auto mesh = FlatQuad();
  mesh->SetBounds(engine::Bounds({0, 0, 0}, {1, 0, 1}));  // stale: the quad is 10 wide
  engine::LogCapture log;
  const MeshDetail detail(*mesh);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SPATIAL PROBLEM ("));
  EXPECT_FALSE(detail.spatials().empty());  // the vertex at the origin still has a cell
}

}  // namespace
