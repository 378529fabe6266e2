#include "game/level/Floor.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "game/level/FloorResources.h"

int Floor::MaterialStep(int playIndex) {
  // The difference in 64 bits (INT_MIN must not wrap), then the product in
  // single precision on purpose: far out (from about 2^25) it rounds, and the
  // floor sequence follows that rounding.
  const float steps = static_cast<float>(static_cast<std::int64_t>(playIndex) - 2) * 0.25f;
  return std::max(0, engine::Mathf::CeilToInt(steps));
}

void Floor::Setup() {
  if (!mr) return;
  const FloorResources* resources = FloorResources::Instance();
  if (!resources) return;
  const FloorResources::MaterialSet& set = resources->floorMaterials();
  // No materials for this look: the floor keeps the one it has.
  if (set.empty()) return;
  const LevelRootBase* root = levelRoot();
  const int step = MaterialStep(root ? root->playIndex : 0);
  mr->SetSharedMaterial(set[static_cast<std::size_t>(step) % set.size()].get());
}

void Floor::HideSpin() {
  if (spin && spin->gameObject()) spin->gameObject()->SetActive(false);
}

void Floor::ShowSpin() {
  engine::SpriteRenderer* sprite = spin.get();
  if (!sprite || !sprite->gameObject()) return;
  engine::Color color = sprite->color();
  color.a = 0;
  sprite->SetColor(color);
  sprite->gameObject()->SetActive(true);
  engine::tweens::KillTarget(sprite);
  engine::tweens::ToAlpha(
      sprite, [sprite] { return sprite->color(); }, [sprite](const engine::Color& c) { sprite->SetColor(c); },
      kSpinAlpha, kSpinFadeSeconds);
}
