// The tool models: their own animation (spinning bit, sinking drill head)
// and the shipped models built in code.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/workpiece/tools/ToolFixture.h"
#include "workpiece/tools/LowPolyMesh.h"
#include "workpiece/tools/ToolModelParts.h"
#include "workpiece/tools/ToolModels.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class ModelToolTest : public tooltest::ToolTest {
 protected:
  // The build scope ends when the builder has returned, so the whole model is made inside it and
  // the test changes the model only afterwards.
  template <class T>
  T* Build(T* (*builder)(engine::Transform*)) {
    engine::BuildScope scope;
    return builder(level->transform());
  }
};

TEST_F(ModelToolTest, DrillHeadSinksWhileDrillingAndRisesAfter) {
  ModelToolCut* drill = Build(&BuildCutDrill);
  // The first height is the resting one and the second the drilling one, so the head travels from
  // 1 down to 0 and back.
  drill->drillHeadHeights = TarsinExtra::RangeFloat(1.0f, 0.0f);
  engine::Transform* head = drill->drillHead->transform();
  // x and z are neither zero nor equal, so a step that rewrites the whole position instead of y
  // alone is caught below.
  head->SetLocalPosition({0.25f, 1.0f, -0.5f});

  drill->isDrilling = true;
  Run(3);  // 10 units a second: 0.5 down
  EXPECT_NEAR(head->localPosition().y, 0.5f, 1e-4f);
  // Ten more frames would cover about 1.67 units with only 0.5 left, so the exact 0 can only come
  // from stopping at the limit.
  Run(10);
  EXPECT_EQ(head->localPosition().y, 0.0f);  // stops at the drilling height
  EXPECT_EQ(head->localPosition().x, 0.25f);
  EXPECT_EQ(head->localPosition().z, -0.5f);

  drill->isDrilling = false;
  Run(3);
  EXPECT_NEAR(head->localPosition().y, 0.5f, 1e-4f);
  Run(10);
  EXPECT_EQ(head->localPosition().y, 1.0f);
}

TEST_F(ModelToolTest, BitSpinsAboutItsOwnAxis) {
  ModelToolCarve* pen = Build(&BuildCarvePen);
  engine::Transform* spin = pen->spinRoot.get();
  const Vector3 axis = spin->up();
  const Quaternion before = spin->rotation();
  Run(5);
  EXPECT_EQ(spin->rotation(), before);  // spinSpeed 0: still

  pen->spinSpeed = 180;  // degrees a second
  Run(30);
  // 30 frames of 1/60 second make half a second, and 180 * 0.5 = 90 degrees. The angle has no
  // sign, so a turn either way passes.
  EXPECT_NEAR(Quaternion::Angle(before, spin->rotation()), 90.0f, 0.05f);
  // An unchanged up vector means the turn was about the bit's own up axis.
  EXPECT_LT(Vector3::Distance(spin->up(), axis), 1e-4f);
}

TEST_F(ModelToolTest, HandleDirectionIsTheNegatedForwardOfItsRoot) {
  ModelToolCarve* grinder = Build(&BuildCarveGrinder);
  EXPECT_LT(Vector3::Distance(grinder->handleDir(), Vector3::back), 1e-5f);
  grinder->SetHandleDir(Vector3::right);
  EXPECT_LT(Vector3::Distance(grinder->handleDir(), Vector3::right), 1e-5f);
  // The setter turns the root itself: a handle to the right needs a root that looks left.
  EXPECT_LT(Vector3::Distance(grinder->handleRoot->forward(), Vector3::left), 1e-5f);
}

// Every shipped model builds as its kind, draws lit meshes and has the parts
// its tool animates.
TEST_F(ModelToolTest, ShippedModelsBuildWhole) {
  std::set<std::string> names;
  // Indexed by the kind's numeric value, so the kinds must stay within 0 to 2.
  int perKind[3] = {};
  for (const ShippedModelTool& shipped : ShippedModelTools()) {
    SCOPED_TRACE(std::string(shipped.name));
    ModelToolBase* model = nullptr;
    {
      engine::BuildScope scope;
      model = ModelToolTemplateOf(shipped).As<ModelToolBase>()(level->transform());
    }
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->kind(), shipped.kind);
    ++perKind[static_cast<int>(shipped.kind)];
    // insert reports false for a name already in the set, so two models sharing a name fail here.
    EXPECT_TRUE(names.insert(model->gameObject()->name()).second);

    auto* parts = model->GetComponent<ToolModelParts>();
    ASSERT_NE(parts, nullptr);
    EXPECT_GT(parts->meshCount(), 0u);
    for (auto* renderer : model->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
      const engine::Mesh* mesh = renderer->GetComponent<engine::MeshFilter>()->sharedMesh();
      ASSERT_NE(mesh, nullptr);
      EXPECT_GT(mesh->vertexCount(), 0);
      // One material per submesh, which also lets i index both in the loop below.
      EXPECT_EQ(renderer->materialCount(), mesh->subMeshCount());
      for (int i = 0; i < renderer->materialCount(); ++i) {
        EXPECT_EQ(renderer->GetSharedMaterial(i)->shader()->name(), "Standard/Lit");
        EXPECT_FALSE(mesh->GetTriangles(i).empty()) << renderer->gameObject()->name() << " submesh " << i;
      }
    }
    // Each kind is checked for the parts it moves or paints. The spin root must hang below the
    // handle root, so that turning the handle carries the bit along.
    if (auto* carve = dynamic_cast<ModelToolCarve*>(model)) {
      EXPECT_TRUE(carve->handleRoot && carve->spinRoot);
      EXPECT_TRUE(carve->spinRoot->IsChildOf(carve->handleRoot.get()));
    } else if (auto* cut = dynamic_cast<ModelToolCut*>(model)) {
      ASSERT_TRUE(cut->drillHead);
      // A new drill rests at its upper height, and the upper height must really be above the
      // drilling one or the head would not sink.
      EXPECT_EQ(cut->drillHead->transform()->localPosition().y, cut->drillHeadHeights.a);
      EXPECT_GT(cut->drillHeadHeights.a, cut->drillHeadHeights.b);
    } else if (auto* paint = dynamic_cast<ModelToolPaint*>(model)) {
      ASSERT_TRUE(paint->mr);
      EXPECT_LT(paint->paintMaterialIndex, paint->mr->materialCount());
    }
  }
  for (int count : perKind) EXPECT_GE(count, 3);
}

TEST_F(ModelToolTest, TemplateRefusesAClassOfAnotherKind) {
  const ModelToolTemplate drill = ModelToolTemplateOf(*FindShippedModelTool("Cut/Drill"));
  // As gives an empty builder when the model is not of the asked class. The base class fits a
  // drill too, but a template without a model gives nothing even for the base.
  EXPECT_FALSE(drill.As<ModelToolCarve>());
  EXPECT_FALSE(drill.As<ModelToolPaint>());
  EXPECT_TRUE(drill.As<ModelToolCut>());
  EXPECT_TRUE(drill.As<ModelToolBase>());
  EXPECT_FALSE(ModelToolTemplate().As<ModelToolBase>());
}

// Front faces are clockwise seen from outside, or back-face culling hides
// them: every triangle of each solid must face away from the solid's centre,
// with its vertices carrying that face normal.
TEST(LowPolyMeshTest, SolidsFaceOutward) {
  const Vector3 centre(1, 2, 3);
  // The cone ends in radius 0. A triangle collapsed to a line there would have a zero face vector
  // and fail the strict test below.
  const struct {
    const char* name;
    void (*add)(LowPolyMesh& mesh, Vector3 centre);
  } solids[] = {
      {"frustum", [](LowPolyMesh& m, Vector3 c) { m.AddFrustum(c - Vector3(0, 0.5f, 0), Vector3::up, 1, 0.6f, 0.3f, 7); }},
      {"cone", [](LowPolyMesh& m, Vector3 c) { m.AddFrustum(c + Vector3(0.3f, 0, 0), Vector3::left, 0.6f, 0.4f, 0, 5); }},
      {"tilted frustum",
       [](LowPolyMesh& m, Vector3 c) { m.AddFrustum(c, Vector3(0, 0.8f, -0.6f), 1, 0.2f, 0.2f, 6, 30); }},
      {"box", [](LowPolyMesh& m, Vector3 c) { m.AddBox(c, {1, 0.4f, 2}); }},
      {"turned box",
       [](LowPolyMesh& m, Vector3 c) { m.AddBox(c, {1, 0.4f, 2}, Quaternion::Euler(20, 45, 10)); }},
      {"sphere", [](LowPolyMesh& m, Vector3 c) { m.AddSphere(c, 0.5f, 4, 8); }},
  };
  for (const auto& solid : solids) {
    SCOPED_TRACE(solid.name);
    LowPolyMesh builder(1);
    solid.add(builder, centre);
    const auto mesh = builder.Build(solid.name);
    const auto v = mesh->vertices();
    const auto n = mesh->normals();
    const auto tris = mesh->GetTriangles(0);
    ASSERT_GT(tris.size(), 0u);
    // The centre of a tilted frustum is half way along it.
    const Vector3 middle = mesh->bounds().center;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
      const Vector3 a = v[tris[i]], b = v[tris[i + 1]], c = v[tris[i + 2]];
      // Points to the side from which a, b, c run clockwise: (0,0,0), (0,1,0), (1,0,0) give
      // (0,0,-1), toward a viewer at negative z who has x to the right.
      const Vector3 face = Vector3::Cross(b - a, c - a);
      // From the middle to the triangle's centre is outward for every face because the solids are
      // convex; a hollow shape would need another test.
      EXPECT_GT(Vector3::Dot(face, (a + b + c) / 3.0f - middle), 0.0f) << "triangle " << i / 3;
      // The normal is that of the flat face, on the sphere too; one smoothed over neighbouring
      // faces would miss by more than the tolerance.
      EXPECT_LT(Vector3::Distance(n[tris[i]], face.Normalized()), 1e-4f);
    }
  }
}

}  // namespace
