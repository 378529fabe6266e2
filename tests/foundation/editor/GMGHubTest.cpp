// The ground hub: finding or making its mesh components, swapping in built
// meshes (destroying only the builder's own), and the column mesh the
// builder makes, checked by casting rays at it.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "foundation/editor/GMGBuilder.h"
#include "foundation/editor/GMGHub.h"
#include "foundation/editor/GMGMeshBuilder.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;
using TarsinExtra::GMGBuilder;
using TarsinExtra::GMGHub;
using TarsinExtra::GMGMeshBuilder;

class GMGHubTest : public testsupport::EngineTest {
 protected:
  GMGHub* hub = engine::GameObject::Create("terrain")->AddComponent<GMGHub>();
};

TEST_F(GMGHubTest, SetupMakesTheGroundOnceAndKeepsWhatIsThere) {
  hub->Setup();
  engine::Transform* ground = hub->transform()->Find("root/ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(hub->mf->gameObject(), ground->gameObject());
  EXPECT_EQ(hub->mr->gameObject(), ground->gameObject());
  EXPECT_EQ(hub->mc->gameObject(), ground->gameObject());
  EXPECT_EQ(hub->builder->gameObject(), hub->gameObject());
  hub->Setup();  // finds them all: nothing is added
  EXPECT_EQ(hub->transform()->childCount(), 1u);
  EXPECT_EQ(ground->gameObject()->components().size(), 4u);  // transform and the three
  EXPECT_EQ(hub->gameObject()->GetComponents<GMGBuilder>().size(), 1u);

  // A renderer alone is enough to make no ground children.
  auto* other = engine::GameObject::Create("painted")->AddComponent<GMGHub>();
  other->gameObject()->AddComponent<engine::MeshRenderer>();
  other->Setup();
  EXPECT_EQ(other->transform()->childCount(), 0u);
  EXPECT_FALSE(other->mf);
  EXPECT_FALSE(other->mc);
  EXPECT_TRUE(other->builder);
}

TEST_F(GMGHubTest, SwappingDestroysOnlyTheBuildersOwnMeshes) {
  hub->Setup();
  auto built = std::make_unique<engine::Mesh>(GMGBuilder::MeshName(1));
  const engine::Ref<engine::Mesh> first(built.get());
  hub->SetMesh(std::move(built));
  EXPECT_EQ(hub->mf->sharedMesh(), first.get());
  EXPECT_EQ(hub->mc->sharedMesh(), first.get());
  hub->SetMesh(first.get());  // the mesh already shown stays
  EXPECT_TRUE(first);

  engine::Mesh handMade("ground");
  hub->SetMesh(&handMade);
  EXPECT_FALSE(first);  // replaced, and made by a builder
  EXPECT_EQ(hub->mc->sharedMesh(), &handMade);
  auto next = std::make_unique<engine::Mesh>(GMGBuilder::MeshName(2));
  engine::Mesh* second = next.get();
  hub->SetMesh(std::move(next));  // the hand-made mesh is left to its owner
  EXPECT_EQ(hub->mf->sharedMesh(), second);
  EXPECT_EQ(handMade.name(), "ground");
  EXPECT_EQ(hub->ownedMeshCount(), 1u);

  // Without a filter the collider's mesh is the one replaced.
  engine::DestroyImmediate(hub->mf.get());
  hub->SetMesh(&handMade);
  EXPECT_EQ(hub->ownedMeshCount(), 0u);

  auto* bare = engine::GameObject::Create("bare")->AddComponent<GMGHub>();
  auto dropped = std::make_unique<engine::Mesh>(GMGBuilder::MeshName(3));
  const engine::Ref<engine::Mesh> watch(dropped.get());
  bare->SetMesh(std::move(dropped));  // nowhere to show it
  EXPECT_FALSE(watch);
  EXPECT_EQ(bare->ownedMeshCount(), 0u);
}

TEST_F(GMGHubTest, BuildNeedsAHubAndReplacesItsLastMesh) {
  auto* lonely = engine::GameObject::Create("lonely")->AddComponent<GMGBuilder>();
  lonely->Build();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No GMGHub"));

  hub->Setup();
  Run(30);  // half a second of game time
  hub->builder->Build();
  const engine::Ref<engine::Mesh> first(hub->mf->sharedMesh());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), GMGBuilder::MeshName(engine::Time::time()));
  EXPECT_GT(first->vertexCount(), 0);
  hub->builder->Build();
  EXPECT_FALSE(first);
  EXPECT_TRUE(hub->mc->sharedMesh());
}

// Two columns along x, 2 and 0 high, each 1 x 1 wide, half a unit per height
// step: x from -1 to 1, z from -0.5 to 0.5, the high column's top at y = 1.
class GMGMeshTest : public GMGHubTest {
 protected:
  void Build(bool outerEdge) {
    hub->Setup();
    GMGBuilder::Data& data = hub->builder->data;
    data.gridSize = {2, 2, 1};
    data.modelScale = {1, 0.5f, 1};
    data.hasOuterEdge = outerEdge;
    data.SetHeight(0, 0, 2);
    data.SetHeight(1, 0, 0);
    hub->builder->Build();
  }
  // The hit of a ray from `from` along `direction`, or none.
  std::optional<engine::RaycastHit> Cast(Vector3 from, Vector3 direction) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, direction, hit, 10)) return std::nullopt;
    return hit;
  }
};

TEST_F(GMGMeshTest, FacesSitWhereTheColumnsAreAndFaceOutward) {
  Build(true);
  struct Case {
    const char* what;
    Vector3 from, direction;
    Vector3 point, normal;
    float u;
  };
  const Case cases[] = {
      {"high top", {-0.5f, 5, 0}, {0, -1, 0}, {-0.5f, 1, 0}, {0, 1, 0}, 1},
      {"floor", {0.5f, 5, 0}, {0, -1, 0}, {0.5f, 0, 0}, {0, 1, 0}, 0},
      {"step down to +x", {0.5f, 0.5f, 0}, {-1, 0, 0}, {0, 0.5f, 0}, {1, 0, 0}, 1},
      {"rim at -x", {-3, 0.5f, 0}, {1, 0, 0}, {-1, 0.5f, 0}, {-1, 0, 0}, 1},
      {"rim at -z", {-0.5f, 0.5f, -3}, {0, 0, 1}, {-0.5f, 0.5f, -0.5f}, {0, 0, -1}, 1},
      {"rim at +z", {-0.5f, 0.5f, 3}, {0, 0, -1}, {-0.5f, 0.5f, 0.5f}, {0, 0, 1}, 1},
  };
  for (const Case& c : cases) {
    const auto hit = Cast(c.from, c.direction);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_TRUE(mathtest::Near(hit->point, c.point, 1e-4f)) << c.what;
    EXPECT_TRUE(mathtest::Near(hit->normal, c.normal, 1e-4f)) << c.what;
    EXPECT_NEAR(hit->textureCoord.x, c.u, 1e-5f) << c.what;
  }
  // Four walls (one step, three rim sides) and two tops, four corners each.
  EXPECT_EQ(hub->mf->sharedMesh()->vertexCount(), 24);
}

TEST_F(GMGMeshTest, WithoutAnOuterEdgeTheRimIsOpen) {
  Build(false);
  EXPECT_FALSE(Cast({-3, 0.5f, 0}, {1, 0, 0}));  // through the open rim, then the step's back
  EXPECT_TRUE(Cast({0.5f, 0.5f, 0}, {-1, 0, 0}));
  EXPECT_EQ(hub->mf->sharedMesh()->vertexCount(), 12);
}

TEST(GMGMeshBuilderTest, OversizedAndEmptyGridsGiveAnEmptyMesh) {
  engine::LogCapture log;
  GMGBuilder::Data data;
  data.gridSize = {2000, 2, 2000};
  EXPECT_EQ(GMGMeshBuilder::Build(data, "big")->vertexCount(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  data.gridSize = {0, 2, 5};
  EXPECT_EQ(GMGMeshBuilder::Build(data, "none")->vertexCount(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
