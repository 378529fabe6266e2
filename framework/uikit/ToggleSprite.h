#pragma once
// ToggleSprite: shows one of two sprites on an image, for on/off buttons
// (the settings toggles, the colour shop's items, the next button).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace TarsinExtra {

class ToggleSprite : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Sprite> spriteOn;
  engine::Ref<engine::Sprite> spriteOff;

  // Nothing without an image.
  void UpdateSprite(bool on);
};

}  // namespace TarsinExtra
