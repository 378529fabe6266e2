#pragma once
// Blur: hands its blur settings to the material of the sprite drawn on its
// object, through the sprite renderer's property block, each time it is
// switched on: "_Color" the tint, "_Width" and "_Strength" the blur's reach
// and amount. Other properties in the block are kept. A shader that reads
// the width and strength draws the blur; the built-in sprite shader only
// applies the tint.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace TarsinExtra {

class Blur : public engine::Behaviour {
 public:
  engine::Color color = engine::Color::white;
  float width = 1;
  float strength = 1;

  void OnEnable() override;
};

}  // namespace TarsinExtra
