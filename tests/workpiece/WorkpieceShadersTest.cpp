// The workpiece's shaders: what they declare for the code that feeds them,
// that registering is repeatable, that the headless renderer takes them, and
// that each road into the workpiece in this layer registers them on its own
// (the game's level, the road a player takes, is checked with the game).

#include "workpiece/WorkpieceShaders.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FreshRunTest.h"
#include "workpiece/WoodObject.h"
#include "workpiece/WoodObjectTemplate.h"
#include "workpiece/WoodResources.h"
#include "workpiece/painting/PaintDecal.h"

namespace {

using engine::LogLevel;
using engine::Shader;
using engine::ShaderPropertyType;

void ExpectDeclares(const Shader& shader, const std::vector<const char*>& names, ShaderPropertyType type) {
  for (const char* name : names) {
    const engine::ShaderPropertyInfo* p = shader.FindProperty(name);
    ASSERT_NE(p, nullptr) << shader.name() << " lacks " << name;
    EXPECT_EQ(p->type, type) << shader.name() << " " << name;
  }
}

TEST(WorkpieceShadersTest, TheWoodDeclaresWhatThePieceSetsAndTurnsInsideOutOnTheInvertFlag) {
  const Shader* wood = WorkpieceShaders::Wood();
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->name(), WorkpieceShaders::WoodName);
  ExpectDeclares(*wood,
                 {WoodObject::MainTexProperty, WoodObject::PaintTexProperty, WoodObject::GlossyTexProperty,
                  WoodObject::OverlayTexProperty},
                 ShaderPropertyType::Texture);
  ExpectDeclares(*wood, {WoodObject::IsInvertProperty}, ShaderPropertyType::Float);
  EXPECT_EQ(wood->flipCullProperty(), WoodObject::IsInvertProperty);
  EXPECT_EQ(wood->cull(), engine::CullMode::Back);
  EXPECT_TRUE(wood->lit());
  EXPECT_LT(wood->renderQueue(), engine::RenderQueue::kTransparentQueueStart);
  // Until painted, the piece shows bare wood: the paint layers start clear.
  EXPECT_EQ(wood->FindProperty(WoodObject::PaintTexProperty)->defaultTexture, engine::DefaultTexture::Clear);
  EXPECT_EQ(wood->FindProperty(WoodObject::OverlayTexProperty)->defaultTexture, engine::DefaultTexture::Clear);
}

TEST(WorkpieceShadersTest, TheDecalDeclaresWhatTheSheetSetsAndIsSeenThroughFromBothSides) {
  const Shader* decal = WorkpieceShaders::Decal();
  ASSERT_NE(decal, nullptr);
  EXPECT_EQ(decal->name(), WorkpieceShaders::DecalName);
  ExpectDeclares(*decal, {PaintDecal::PaintTexProperty, PaintDecal::MaskProperty}, ShaderPropertyType::Texture);
  ExpectDeclares(*decal, {PaintDecal::PaintUseMaskProperty}, ShaderPropertyType::Float);
  EXPECT_GE(decal->renderQueue(), engine::RenderQueue::kTransparentQueueStart);
  EXPECT_EQ(decal->cull(), engine::CullMode::Off);
  EXPECT_TRUE(decal->flipCullProperty().empty());
}

TEST(WorkpieceShadersTest, RegisteringAgainChangesNothing) {
  engine::LogCapture log;
  WorkpieceShaders::Register();
  const Shader* wood = Shader::Find(WorkpieceShaders::WoodName);
  const Shader* decal = Shader::Find(WorkpieceShaders::DecalName);
  WorkpieceShaders::Register();
  EXPECT_EQ(Shader::Find(WorkpieceShaders::WoodName), wood);
  EXPECT_EQ(Shader::Find(WorkpieceShaders::DecalName), decal);
  EXPECT_EQ(WorkpieceShaders::Wood(), wood);
  EXPECT_EQ(WorkpieceShaders::Decal(), decal);
  // The definitions themselves register again as the same shaders.
  EXPECT_EQ(Shader::Register(wood->definition()), wood);
  EXPECT_EQ(Shader::Register(decal->definition()), decal);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A headless run draws nothing, but it lists what the window would draw:
// the opaque wood first, then the transparent sheet in front of it.
class WorkpieceShadersHeadlessTest : public testsupport::EngineTest {
 protected:
  WorkpieceShadersHeadlessTest() {
    engine::Screen::SetSize(540, 960);
    const std::vector<engine::Vector3> corners = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    quad.SetVertices(corners);
    quad.SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 0);
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    engine::RenderBackend::SetCurrent(&backend);
    engine().AddSystem(engine::FramePhase::Render, &backend);
  }
  ~WorkpieceShadersHeadlessTest() override {
    engine().RemoveSystem(&backend);
    engine::RenderBackend::SetCurrent(nullptr);
  }

  void Place(const char* name, float z, engine::Material* material) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition({0, 0, z});
    go->AddComponent<engine::MeshFilter>()->SetMesh(&quad);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  }

  engine::HeadlessRenderBackend backend;
  engine::Mesh quad{"quad"};
};

TEST_F(WorkpieceShadersHeadlessTest, TheHeadlessRendererListsTheWoodBeforeTheSheetInFrontOfIt) {
  engine::Material wood(WorkpieceShaders::Wood());
  engine::Material decal(WorkpieceShaders::Decal());
  Place("Sheet", 4, &decal);
  Place("Wood", 6, &wood);
  Step();
  const std::vector<engine::DrawItem>& drawn = backend.lastDrawList();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].material, &wood);
  EXPECT_EQ(drawn[1].material, &decal);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The registry is one per process and only grows, so within this process
// some earlier test has most likely registered the workpiece's shaders
// already. Whether a road into the workpiece registers them on its own
// shows only where nothing ran before it: each road runs in a fresh run of
// this program (gtest's "threadsafe" death-test style re-executes it), which
// exits with 0 when the road ended up with the workpiece's shaders.
class WorkpieceShaderRoadsTest : public testsupport::FreshRunTest {};

TEST_F(WorkpieceShaderRoadsTest, TheWorkpieceTemplateRegistersThemForThePaintersSheet) {
  EXPECT_EXIT(
      {
        WoodObject* wood = WoodObjectTemplate::Build();
        PaintDecal* sheet = wood->woodPainter->decalTemplate(wood->transform());
        Exit(sheet && Uses(sheet->mr->sharedMaterial(), WorkpieceShaders::DecalName));
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(WorkpieceShaderRoadsTest, TheWoodResourcesAssetRegistersThemForItsMaterials) {
  EXPECT_EXIT(
      {
        WoodResources* looks = WoodResources::Instance();
        const bool both = looks && Uses(looks->GetWoodMaterial(false), WorkpieceShaders::WoodName) &&
                          Uses(looks->GetWoodMaterial(true), WorkpieceShaders::WoodName);
        Exit(both);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
