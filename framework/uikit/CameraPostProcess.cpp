/*
 * Picks the material for each blit; null gives the plain copy.
 */
#include "framework/uikit/CameraPostProcess.h"

namespace TarsinExtra {

void CameraPostProcess::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) {
  engine::Blit(source, destination, isOn ? material.get() : nullptr);
}

}  // namespace TarsinExtra
