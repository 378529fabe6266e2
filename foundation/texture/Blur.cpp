/*
 * Copies the colour and the two numbers into the sprite renderer's property block once per
 * enabling, so later field changes wait for the next one.
 */
#include "foundation/texture/Blur.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"

namespace TarsinExtra {

void Blur::OnEnable() {
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (!sprite) {
    engine::Debug::LogWarning("Blur on '" + gameObject()->name() + "' has no sprite renderer to blur", this);
    return;
  }
  engine::MaterialPropertyBlock block;
  // The present block is read first so that the write carries its other properties along.
  sprite->GetPropertyBlock(block);
  block.SetColor("_Color", color);
  block.SetFloat("_Width", width);
  block.SetFloat("_Strength", strength);
  sprite->SetPropertyBlock(block);
}

}  // namespace TarsinExtra
