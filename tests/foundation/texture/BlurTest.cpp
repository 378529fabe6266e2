// The blur component hands its settings to the sprite's material through the
// sprite renderer's property block each time it is switched on.

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/texture/Blur.h"
#include "tests/support/EngineFixture.h"

namespace {

using TarsinExtra::Blur;

class BlurTest : public testsupport::EngineTest {};

TEST_F(BlurTest, SwitchingOnWritesTheSettingsAndKeepsOtherProperties) {
  auto* go = engine::GameObject::Create("glass");
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  engine::MaterialPropertyBlock existing;
  existing.SetFloat("_Grain", 0.3f);
  sprite->SetPropertyBlock(existing);
  Blur* blur = nullptr;
  {
    engine::BuildScope scope;  // the settings are in place before it is switched on
    blur = go->AddComponent<Blur>();
    blur->color = engine::Color(0.5f, 0.25f, 1, 0.75f);
    blur->width = 3;
    blur->strength = 0.5f;
  }
  engine::MaterialPropertyBlock block;
  sprite->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_Color"), engine::Color(0.5f, 0.25f, 1, 0.75f));
  EXPECT_EQ(block.GetFloat("_Width"), 3);
  EXPECT_EQ(block.GetFloat("_Strength"), 0.5f);
  EXPECT_EQ(block.GetFloat("_Grain"), 0.3f);

  // Changed settings reach the block only at the next switch-on.
  blur->width = 8;
  sprite->GetPropertyBlock(block);
  EXPECT_EQ(block.GetFloat("_Width"), 3);
  blur->SetEnabled(false);
  blur->SetEnabled(true);
  sprite->GetPropertyBlock(block);
  EXPECT_EQ(block.GetFloat("_Width"), 8);
}

TEST_F(BlurTest, WithoutASpriteRendererItOnlyWarns) {
  auto* go = engine::GameObject::Create("bare");
  go->AddComponent<Blur>();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
