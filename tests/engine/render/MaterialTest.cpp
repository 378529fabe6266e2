/*
 * Checks where a material property's value comes from when it is read, and how a renderer lays its
 * own values over a shared material. The first tests use Material objects on their own. The
 * fixture-based ones put a mesh renderer on a game object and follow two ways of changing a look
 * for one renderer: the private copy made by material(), and property blocks resolved through a
 * DrawItem. Shared materials stay untouched by either way, and weak handles show when a copy has
 * been destroyed.
 */
#include "engine/render/Material.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::LogLevel;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::Texture2D;

// A read tries the material's own value, then the shader's default, then the zero of the kind
// asked for. _Smoothness therefore goes from 0.3 to 1 once it is set, while _Nothing, known to
// neither, reads 0.
TEST(MaterialTest, ReadsFallBackToTheShadersDefaults) {
  Material lit("Standard/Lit");
  EXPECT_EQ(lit.GetFloat("_Smoothness"), 0.3f);
  EXPECT_EQ(lit.GetColor("_Color"), Color::white);
  EXPECT_EQ(lit.GetTexture("_MainTex"), nullptr);
  EXPECT_TRUE(lit.HasProperty("_MainTex"));
  EXPECT_FALSE(lit.HasProperty("_Mask"));

  lit.SetFloat("_Smoothness", 1);
  EXPECT_EQ(lit.GetFloat("_Smoothness"), 1.0f);
  // A name the shader does not declare is kept, but the shader does not have it.
  lit.SetFloat("_Wobble", 2.5f);
  EXPECT_EQ(lit.GetFloat("_Wobble"), 2.5f);
  EXPECT_FALSE(lit.HasProperty("_Wobble"));
  EXPECT_EQ(lit.GetFloat("_Nothing"), 0.0f);
}

TEST(MaterialTest, NumbersAndVectorsReadAcrossTheirKinds) {
  Material m("Unlit/Color");
  m.SetInt("_Count", 3);
  EXPECT_EQ(m.GetFloat("_Count"), 3.0f);
  m.SetFloat("_Half", 2.5f);
  // The tie is the point of the value: rounding halves up would give 3 here.
  EXPECT_EQ(m.GetInt("_Half"), 2);  // halves go to even
  m.SetVector("_Tint", {0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(m.GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 0.4f));
  // A read of another kind gives that kind's default.
  EXPECT_EQ(m.GetFloat("_Tint"), 0.0f);
  EXPECT_EQ(m.GetVector("_Count"), engine::Vector4());
  EXPECT_EQ(m.GetTexture("_Count"), nullptr);
}

// A missing shader must still leave something that can be drawn: one error is logged, and the
// material falls back to Unlit/Color in magenta, which stands out on screen.
TEST(MaterialTest, AnUnknownShaderShowsMagenta) {
  engine::LogCapture log;
  Material m("Custom/Missing");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_EQ(m.shader(), engine::Shader::Find("Unlit/Color"));
  EXPECT_EQ(m.color(), Color::magenta);
}

TEST(MaterialTest, CopiesAreIndependentAndTexturesAreWeak) {
  Material source("Standard/Lit");
  auto texture = std::make_unique<Texture2D>(2, 2);
  source.SetMainTexture(texture.get());
  source.SetRenderQueue(3000);
  Material copy(source);
  copy.SetColor(Color::red);
  EXPECT_EQ(source.color(), Color::white);
  EXPECT_EQ(copy.mainTexture(), texture.get());
  EXPECT_TRUE(copy.isTransparent());
  // -1 takes back the copied 3000, so the queue comes from the shader again, which is Geometry for
  // Standard/Lit.
  copy.SetRenderQueue(-1);
  EXPECT_EQ(copy.renderQueue(), engine::RenderQueue::Geometry);
  // The materials hold no ownership, so destroying the texture must turn their reference into null
  // rather than a dangling pointer.
  texture.reset();
  EXPECT_EQ(source.mainTexture(), nullptr);
}

TEST(MaterialTest, RenderTexturesAreShownThroughTheirPicture) {
  engine::RenderTexture target(32, 16);
  Material m("Unlit/Texture");
  m.SetTexture("_MainTex", &target);
  // The material stores the target's colour texture, not the target itself. This stops the test on
  // a mismatch, because the next lines dereference the result.
  ASSERT_EQ(m.mainTexture(), target.colorTexture());
  EXPECT_EQ(m.mainTexture()->width(), 32);
  // The owner link leads from the stored picture back to the render texture it belongs to.
  EXPECT_EQ(&dynamic_cast<const engine::RenderTextureColor*>(m.mainTexture())->owner(), &target);
}

// Gives each test a fresh object with a mesh renderer. The fixture only borrows the renderer, so a
// test may destroy the object as long as it does not use the pointer afterwards.
class RendererMaterialTest : public testsupport::EngineTest {
 protected:
  RendererMaterialTest() {
    engine::GameObject* go = engine::GameObject::Create("Box");
    go->AddComponent<engine::MeshFilter>();
    renderer = go->AddComponent<engine::MeshRenderer>();
  }
  engine::MeshRenderer* renderer = nullptr;
};

TEST_F(RendererMaterialTest, TheOwnMaterialIsACopyThatDiesWithTheRenderer) {
  Material shared("Standard/Lit");
  renderer->SetSharedMaterial(&shared);
  Material* own = renderer->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, &shared);
  EXPECT_EQ(renderer->material(), own);  // made once
  own->SetColor(Color::red);
  EXPECT_EQ(shared.color(), Color::white);
  EXPECT_EQ(renderer->DrawMaterial(0), own);
  EXPECT_EQ(renderer->sharedMaterial(), &shared);

  // The handle has to be taken while the copy is alive. After the destruction `own` dangles, and
  // only the weak handle can still be asked.
  engine::Ref<Material> handle(own);
  engine::DestroyImmediate(renderer->gameObject());
  EXPECT_FALSE(handle);
}

TEST_F(RendererMaterialTest, ReplacingTheSharedMaterialDropsTheCopy) {
  Material first("Standard/Lit"), second("Unlit/Color");
  renderer->SetSharedMaterial(&first);
  // Calling material() is what makes the copy, so it must come before the second
  // SetSharedMaterial, which destroys it.
  engine::Ref<Material> copy(renderer->material());
  renderer->SetSharedMaterial(&second);
  EXPECT_FALSE(copy);
  EXPECT_EQ(renderer->DrawMaterial(0), &second);
  // With no shared material there is nothing to copy, so material() gives null instead of making
  // an empty one.
  renderer->SetSharedMaterial(nullptr);
  EXPECT_EQ(renderer->material(), nullptr);
}

// What a draw reads: slot block, renderer block, material, shader default, in that order.
TEST_F(RendererMaterialTest, PropertyBlocksOverrideTheMaterialPerRenderer) {
  Material shared("Standard/Lit");
  Material other("Standard/Lit");
  Material* slots[] = {&shared, &other};
  renderer->SetSharedMaterials(slots);
  shared.SetFloat("_Smoothness", 0.25f);

  // The item is filled by hand, without building a render list. The lambda captures it by
  // reference, so later changes to its slot and material affect the following reads.
  engine::DrawItem item;
  item.renderer = renderer;
  item.material = &shared;
  item.materialIndex = 0;
  auto read = [&](const char* name) { return engine::ReadFloat(engine::ResolveProperty(item, name)); };
  EXPECT_EQ(read("_Smoothness"), 0.25f);

  MaterialPropertyBlock whole;
  whole.SetFloat("_Smoothness", 1);
  renderer->SetPropertyBlock(whole);
  EXPECT_EQ(read("_Smoothness"), 1.0f);

  MaterialPropertyBlock slot;
  slot.SetFloat("_Smoothness", 0.5f);
  renderer->SetPropertyBlock(slot, 1);
  EXPECT_EQ(read("_Smoothness"), 1.0f);  // slot 0 has no block of its own
  // Slot and material move together, as they would in a real draw. `other` has no smoothness of
  // its own, so the 0.5 can only come from the block of slot 1.
  item.materialIndex = 1;
  item.material = &other;
  EXPECT_EQ(read("_Smoothness"), 0.5f);

  // The renderer keeps its own copy: changing the block afterwards changes nothing.
  slot.SetFloat("_Smoothness", 0.75f);
  EXPECT_EQ(read("_Smoothness"), 0.5f);
  MaterialPropertyBlock readBack;
  renderer->GetPropertyBlock(readBack, 1);
  EXPECT_EQ(readBack.GetFloat("_Smoothness"), 0.5f);

  // An empty block removes the override.
  renderer->SetPropertyBlock(MaterialPropertyBlock(), 1);
  // With the slot's block gone, the next layer shows through: the renderer-wide block with 1.0,
  // not yet the shader's default.
  EXPECT_EQ(read("_Smoothness"), 1.0f);
  renderer->SetPropertyBlock(MaterialPropertyBlock());
  EXPECT_FALSE(renderer->HasPropertyBlock());
  EXPECT_EQ(read("_Smoothness"), 0.3f);  // `other` never set it: the shader's default
}

}  // namespace
