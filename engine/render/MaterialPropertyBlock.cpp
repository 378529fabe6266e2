/*
 * Overrides a property with a render texture's colour texture, passing null through as null.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/RenderTexture.h"

namespace engine {

void MaterialPropertyBlock::SetTexture(std::string_view name, RenderTexture* value) {
  SetTexture(name, value ? value->colorTexture() : nullptr);
}

}  // namespace engine
