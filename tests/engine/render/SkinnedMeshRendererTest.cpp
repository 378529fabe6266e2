/*
 * Checks how blend shape weights turn a shared mesh into the deformed mesh a renderer hands out.
 * The fixture owns a small sheet and gives the renderer a plain pointer to it; tests set weights
 * by shape index, then read deformedMesh(). The mesh versions show whether a new blend took place.
 * Other tests cover the shared mesh staying as it was, refused indices and the mesh going away
 * before the renderer.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Mesh;
using engine::SkinnedMeshRenderer;
using engine::Vector3;

// A sheet of one triangle with two shapes: "lift" raises every vertex by 1
// at weight 100; "bend" has frames at 50 (x + 1) and 100 (x + 3).
std::unique_ptr<Mesh> MakeSheet() {
  // Shapes are numbered in the order they are first added, so "lift" is 0 and "bend" is 1 in the
  // tests. The offsets are the same for all three vertices, which lets the first vertex speak for
  // the whole sheet.
  auto mesh = std::make_unique<Mesh>("sheet");
  const std::vector<Vector3> vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  mesh->SetVertices(vertices);
  mesh->SetNormals(std::vector<Vector3>(3, Vector3::up));
  mesh->SetTriangles(std::vector<int>{0, 1, 2}, 0);
  mesh->AddBlendShapeFrame("lift", 100, std::vector<Vector3>(3, Vector3(0, 1, 0)));
  mesh->AddBlendShapeFrame("bend", 50, std::vector<Vector3>(3, Vector3(1, 0, 0)));
  mesh->AddBlendShapeFrame("bend", 100, std::vector<Vector3>(3, Vector3(3, 0, 0)));
  return mesh;
}

class SkinnedMeshRendererTest : public testsupport::EngineTest {
 protected:
  SkinnedMeshRendererTest() : sheet(MakeSheet()) {
    renderer = engine::GameObject::Create("Decal")->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(sheet.get());
  }

  // Asks for the deformed mesh anew on each call, so it reflects the weights and the shared mesh
  // as they are now. It needs a shared mesh, since deformedMesh() is null without one.
  Vector3 FirstVertex() { return renderer->deformedMesh()->vertices()[0]; }

  std::unique_ptr<Mesh> sheet;
  SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshRendererTest, WeightsMoveVerticesByTheirFrames) {
  struct Case {
    const char* what;
    float lift;
    float bend;
    Vector3 vertex;
  };
  // "bend" at 25 is half way to its first frame, so x is 0.5 * 1. At 75 it is half way between the
  // frames at 50 and 100, so x is 1 + 0.5 * (3 - 1) = 2. The cases share one renderer, and both
  // weights are set each time. The NaN case must stay last for the check after the loop.
  const std::vector<Case> cases = {
      {"rest", 0, 0, {0, 0, 0}},
      {"half a one-frame shape", 50, 0, {0, 0.5f, 0}},
      {"a whole one-frame shape", 100, 0, {0, 1, 0}},
      {"below the first frame scales it from zero", 0, 25, {0.5f, 0, 0}},
      {"at the first frame", 0, 50, {1, 0, 0}},
      {"between frames interpolates them", 0, 75, {2, 0, 0}},
      {"at the last frame", 0, 100, {3, 0, 0}},
      {"shapes add up", 100, 50, {1, 1, 0}},
      {"above 100 is clamped", 150, 0, {0, 1, 0}},
      {"below 0 is clamped", -20, 0, {0, 0, 0}},
      {"NaN reads as 0", std::numeric_limits<float>::quiet_NaN(), 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renderer->SetBlendShapeWeight(0, c.lift);
    renderer->SetBlendShapeWeight(1, c.bend);
    EXPECT_EQ(FirstVertex(), c.vertex);
  }
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 0.0f);  // the NaN case's stored weight
}

TEST_F(SkinnedMeshRendererTest, BlendsOnlyWhenSomethingChanged) {
  renderer->SetBlendShapeWeight(0, 40);
  const Mesh* deformed = renderer->deformedMesh();
  const std::uint64_t version = deformed->version();
  // Setting the weight it already has must not cause a new blend, so the version stays.
  renderer->SetBlendShapeWeight(0, 40);
  EXPECT_EQ(renderer->deformedMesh()->version(), version);

  renderer->SetBlendShapeWeight(0, 41);
  EXPECT_NE(renderer->deformedMesh()->version(), version);

  // A change of the shared mesh itself is picked up too.
  const std::uint64_t before = renderer->deformedMesh()->version();
  const std::vector<Vector3> moved = {{5, 0, 0}, {5, 0, 1}, {6, 0, 0}};
  sheet->SetVertices(moved);  // same count: the shapes stay
  EXPECT_NE(renderer->deformedMesh()->version(), before);
  // The new x of 5 comes from the moved sheet, and 0.41 is "lift" at weight 41, still in force.
  EXPECT_EQ(FirstVertex(), Vector3(5, 0.41f, 0));
}

TEST_F(SkinnedMeshRendererTest, TheSharedMeshIsNeverChanged) {
  renderer->SetBlendShapeWeight(0, 100);
  const Mesh* deformed = renderer->deformedMesh();
  EXPECT_NE(deformed, sheet.get());
  EXPECT_EQ(sheet->vertices()[0], Vector3(0, 0, 0));
  EXPECT_EQ(deformed->GetTriangles(0).size(), 3u);
  // All three vertices were raised from y = 0 to y = 1, so the bounds must follow the deformed
  // positions and not the sheet's.
  EXPECT_FLOAT_EQ(deformed->bounds().center.y, 1.0f);

  Mesh baked;
  renderer->BakeMesh(baked);
  // The third vertex rests at (1, 0, 0) and is lifted by 1; baking writes the blended result into
  // the caller's mesh.
  EXPECT_EQ(baked.vertices()[2], Vector3(1, 1, 0));
}

TEST_F(SkinnedMeshRendererTest, AShapeThatDoesNotExistIsRefused) {
  // The sheet has shapes 0 and 1, so 2 is the first index past the end. Each refused call logs one
  // error, and reading such an index gives 0.
  renderer->SetBlendShapeWeight(2, 50);
  renderer->SetBlendShapeWeight(-1, 50);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(2), 0.0f);
  EXPECT_EQ(FirstVertex(), Vector3(0, 0, 0));
}

TEST_F(SkinnedMeshRendererTest, WithoutAMeshNothingIsDrawn) {
  // Destroys the mesh while the renderer still refers to it. The renderer must notice and answer
  // null instead of returning a dangling pointer.
  sheet.reset();
  EXPECT_EQ(renderer->deformedMesh(), nullptr);
  EXPECT_EQ(renderer->sharedMesh(), nullptr);
}

}  // namespace
