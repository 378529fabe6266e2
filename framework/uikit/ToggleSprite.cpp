/*
 * Swaps the image's sprite by state, leaving its other settings alone.
 */
#include "framework/uikit/ToggleSprite.h"

namespace TarsinExtra {

void ToggleSprite::UpdateSprite(bool on) {
  engine::Image* target = image.get();
  if (!target) return;
  target->sprite = on ? spriteOn : spriteOff;
}

}  // namespace TarsinExtra
