/*
 * Checks that a mesh refuses data that would make it inconsistent, and that accepted data is
 * stored, derived and reused as expected. The tests fill vertices first, since triangles, normals,
 * UVs and blend shapes are all checked against the vertex count. A refused call logs one error and
 * leaves the earlier contents in place. The version counter ties the cases together: it stays put
 * when a call is refused and grows when the contents change.
 */
#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"

namespace {

using engine::LogLevel;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// A unit quad on the floor, both triangles clockwise seen from above.
const std::vector<Vector3> kQuad = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
// The order decides which way the faces look. For 0, 1, 2 the edges from the first corner are
// (0,0,1) and (1,0,1), whose cross product is (0,1,0), so the quad faces up.
const std::vector<int> kQuadTriangles = {0, 1, 2, 0, 2, 3};

// std::span has no equality operator, so the indices are copied into a vector that can be compared
// and printed.
std::vector<int> Indices(std::span<const int> span) { return {span.begin(), span.end()}; }

TEST(MeshTest, TrianglesThatDoNotFitAreRefused) {
  struct Case {
    const char* what;
    std::vector<int> triangles;
    int submesh;
  };
  // The quad has vertices 0 to 3 and only submesh 0, so 4 and 1 are the first values out of range.
  // Each case breaks just one rule.
  const std::vector<Case> cases = {
      {"index past the last vertex", {0, 1, 4}, 0},
      {"negative index", {0, -1, 2}, 0},
      {"not whole triangles", {0, 1, 2, 3}, 0},
      {"submesh that does not exist", {0, 1, 2}, 1},
      {"negative submesh", {0, 1, 2}, -1},
  };
  Mesh mesh("quad");
  mesh.SetVertices(kQuad);
  mesh.SetTriangles(kQuadTriangles, 0);
  // All cases share one mesh, so each refusal must leave the quad whole for the next. The log
  // capture lives inside the loop, which makes the error count start at zero every time.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    const std::uint64_t before = mesh.version();
    mesh.SetTriangles(c.triangles, c.submesh);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'quad'"));
    EXPECT_EQ(Indices(mesh.triangles()), kQuadTriangles);
    EXPECT_EQ(mesh.version(), before);
  }
}

TEST(MeshTest, VerticesTooFewForTheTrianglesAreRefused) {
  engine::LogCapture log;
  Mesh mesh;
  mesh.SetVertices(kQuad);
  mesh.SetTriangles(kQuadTriangles, 0);
  // The second triangle uses index 3, which three vertices would leave pointing past the end. The
  // whole call is refused, so the count stays at 4.
  mesh.SetVertices(std::vector<Vector3>(kQuad.begin(), kQuad.begin() + 3));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(mesh.vertexCount(), 4);

  // After Clear the same vertices are welcome.
  mesh.Clear();
  // Clear has dropped the triangles too, so no index can point past the three vertices and no
  // further error is logged.
  mesh.SetVertices(std::vector<Vector3>(kQuad.begin(), kQuad.begin() + 3));
  EXPECT_EQ(mesh.vertexCount(), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(MeshTest, AttributesMustMatchTheVertexCount) {
  engine::LogCapture log;
  Mesh mesh;
  mesh.SetVertices(kQuad);
  mesh.SetNormals(std::vector<Vector3>(3));
  mesh.SetUVs(0, std::vector<Vector2>(5));
  // Four entries are the right number here, so it is the channel that is refused: 2 is not one of
  // the mesh's UV channels.
  mesh.SetUVs(2, std::vector<Vector2>(4));
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(mesh.normals().empty());
  EXPECT_TRUE(mesh.uv().empty());

  mesh.SetUVs(1, std::vector<Vector2>(4, Vector2(1, 0)));
  EXPECT_EQ(mesh.GetUVs(1).size(), 4u);
  EXPECT_TRUE(mesh.GetUVs(0).empty());

  // A new vertex count carries the attributes in use along.
  std::vector<Vector3> six = kQuad;
  six.resize(6);
  // Growing from 4 to 6 keeps the first four UVs at (1,0) and fills entries 4 and 5 with zero.
  // Normals were never set, so they stay empty instead of being padded.
  mesh.SetVertices(six);
  ASSERT_EQ(mesh.uv2().size(), 6u);
  EXPECT_EQ(mesh.uv2()[3], Vector2(1, 0));
  EXPECT_EQ(mesh.uv2()[5], Vector2(0, 0));
  EXPECT_TRUE(mesh.normals().empty());
}

TEST(MeshTest, RecalculatesBoundsAndNormalsOfAQuad) {
  Mesh mesh;
  std::vector<Vector3> quad;
  // Stretches and shifts the quad so that every bound differs from a default: x runs from 0*2-3 =
  // -3 to 1*2-3 = -1, and z from 0*4+1 = 1 to 1*4+1 = 5.
  for (const Vector3& v : kQuad) quad.push_back(Vector3(v.x * 2 - 3, 0.5f, v.z * 4 + 1));
  mesh.SetVertices(quad);
  // The false keeps the bounds from being recalculated, so they stay empty until RecalculateBounds
  // is called below.
  mesh.SetTriangles(kQuadTriangles, 0, false);
  EXPECT_EQ(mesh.bounds().size(), Vector3(0, 0, 0));

  const std::uint64_t before = mesh.version();
  mesh.RecalculateBounds();
  EXPECT_EQ(mesh.bounds().min(), Vector3(-3, 0.5f, 1));
  EXPECT_EQ(mesh.bounds().max(), Vector3(-1, 0.5f, 5));

  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.normals().size(), 4u);
  for (const Vector3& n : mesh.normals()) EXPECT_EQ(n, Vector3(0, 1, 0));
  EXPECT_GT(mesh.version(), before);

  // Flipping the winding turns the faces, and their normals, downwards.
  mesh.SetTriangles(std::vector<int>{0, 2, 1, 0, 3, 2}, 0);
  mesh.RecalculateNormals();
  for (const Vector3& n : mesh.normals()) EXPECT_EQ(n, Vector3(0, -1, 0));
}

TEST(MeshTest, NormalsOfTinyTrianglesKeepTheirDirection) {
  Mesh mesh;
  // The cross product of two such edges has length 1/4096 squared, about 6e-8. A normalise that
  // treats very short vectors as zero, say below 1e-5, would lose the direction.
  const float cell = 1.0f / 4096;
  mesh.SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 0, cell}, {cell, 0, cell}, {5, 5, 5}});
  mesh.SetTriangles(std::vector<int>{0, 1, 2}, 0);
  mesh.RecalculateNormals();
  EXPECT_EQ(mesh.normals()[0], Vector3(0, 1, 0));
  // An unused vertex has nothing to sum up and must come out as zero, not as the NaN that dividing
  // by a zero length would give.
  EXPECT_EQ(mesh.normals()[3], Vector3(0, 0, 0));  // in no triangle
}

TEST(MeshTest, RefillingWithoutGrowingKeepsTheBuffers) {
  Mesh mesh;
  mesh.MarkDynamic();
  mesh.SetVertices(kQuad);
  mesh.SetNormals(std::vector<Vector3>(4, Vector3(0, 1, 0)));
  mesh.SetUVs(0, std::vector<Vector2>(4));
  mesh.SetUVs(1, std::vector<Vector2>(4));
  mesh.SetTriangles(kQuadTriangles, 0);
  // These addresses are only compared, never read through. An equal address after a refill means
  // the buffer was not reallocated.
  const void* buffers[] = {mesh.vertices().data(), mesh.normals().data(), mesh.uv().data(), mesh.uv2().data(),
                           mesh.triangles().data()};

  // One stroke after another: clear, then refill with the same or fewer entries.
  for (std::size_t count : {4u, 3u, 4u}) {
    // Going from 3 back to 4 shows that the smaller fill did not give up capacity.
    SCOPED_TRACE(count);
    const std::uint64_t before = mesh.version();
    mesh.Clear();
    const std::vector<Vector3> vertices(kQuad.begin(), kQuad.begin() + static_cast<std::ptrdiff_t>(count));
    mesh.SetVertices(vertices);
    mesh.SetNormals(std::vector<Vector3>(count, Vector3(0, 1, 0)));
    mesh.SetUVs(0, std::vector<Vector2>(count));
    mesh.SetUVs(1, std::vector<Vector2>(count));
    // Three indices suit both counts, since none goes past vertex 2, and they fit in the room left
    // by the six before.
    mesh.SetTriangles(std::vector<int>{0, 1, 2}, 0);
    const void* now[] = {mesh.vertices().data(), mesh.normals().data(), mesh.uv().data(), mesh.uv2().data(),
                         mesh.triangles().data()};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(now[i], buffers[i]) << "buffer " << i;
    // The buffers keep their addresses, so the version is what tells that the contents are new.
    EXPECT_GT(mesh.version(), before);
  }
  EXPECT_TRUE(mesh.isDynamic());
}

TEST(MeshTest, SubmeshesHoldTheirOwnTriangles) {
  Mesh mesh;
  mesh.SetVertices(kQuad);
  mesh.SetSubMeshCount(2);
  mesh.SetTriangles(std::vector<int>{0, 1, 2}, 0);
  mesh.SetTriangles(std::vector<int>{0, 2, 3}, 1);
  EXPECT_EQ(Indices(mesh.triangles()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Indices(mesh.GetTriangles(1)), (std::vector<int>{0, 2, 3}));

  // Clear empties each submesh but keeps the number of them, so a refill need not set it again.
  mesh.Clear();
  EXPECT_EQ(mesh.subMeshCount(), 2);
  EXPECT_TRUE(mesh.GetTriangles(1).empty());
  EXPECT_EQ(mesh.vertexCount(), 0);
}

// Frames added under one name build up a single shape and must come in order of weight. "lift"
// gets frames at 50 and 100, and "squash" becomes the second shape.
TEST(MeshTest, BlendShapeFrames) {
  engine::LogCapture log;
  Mesh mesh;
  mesh.SetVertices(kQuad);
  const std::vector<Vector3> up(4, Vector3(0, 1, 0));
  const std::vector<Vector3> twiceUp(4, Vector3(0, 2, 0));
  mesh.AddBlendShapeFrame("lift", 50, up);
  mesh.AddBlendShapeFrame("lift", 100, twiceUp, up);
  mesh.AddBlendShapeFrame("squash", 100, up);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  mesh.AddBlendShapeFrame("lift", 75, up);                               // lighter than the last frame
  mesh.AddBlendShapeFrame("bend", 100, std::vector<Vector3>(3));         // too few deltas
  mesh.AddBlendShapeFrame("bend", 100, up, std::vector<Vector3>(2));     // normals too few
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);

  ASSERT_EQ(mesh.blendShapeCount(), 2);
  EXPECT_EQ(mesh.GetBlendShapeName(1), "squash");
  EXPECT_EQ(mesh.GetBlendShapeIndex("lift"), 0);
  // Both "bend" frames were refused, and a refused first frame must not leave an empty shape
  // behind.
  EXPECT_EQ(mesh.GetBlendShapeIndex("bend"), -1);
  EXPECT_EQ(mesh.GetBlendShapeFrameCount(0), 2);
  EXPECT_EQ(mesh.GetBlendShapeFrameWeight(0, 1), 100);
  const engine::BlendShapeFrame* frame = mesh.GetBlendShapeFrame(0, 1);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->deltaVertices, twiceUp);
  EXPECT_EQ(frame->deltaNormals, up);
  EXPECT_TRUE(frame->deltaTangents.empty());
  // The frame index and then the shape index are one past the end. Each lookup gives null and logs
  // an error, which takes the count from 3 to 5.
  EXPECT_EQ(mesh.GetBlendShapeFrame(0, 2), nullptr);
  EXPECT_EQ(mesh.GetBlendShapeFrame(2, 0), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 5u);

  // Deltas for four vertices mean nothing for six.
  std::vector<Vector3> six = kQuad;
  six.resize(6);
  // Unlike UVs, which are padded to the new size, blend shapes are dropped altogether.
  mesh.SetVertices(six);
  EXPECT_EQ(mesh.blendShapeCount(), 0);
}

}  // namespace
