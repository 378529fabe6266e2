/*
 * Passes a blit on to whichever render backend is current at the call.
 */
#include "engine/render/ImageEffect.h"

#include "engine/render/RenderBackend.h"

namespace engine {

void Blit(RenderTexture& source, RenderTexture* destination, const Material* material) {
  if (RenderBackend* backend = RenderBackend::Current()) backend->Blit(source, destination, material);
}

}  // namespace engine
