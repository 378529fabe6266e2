#include "engine/render/HeadlessRenderBackend.h"

#include <algorithm>

namespace engine {

bool HeadlessRenderBackend::ReadPixels(const RenderTexture*, const RectInt&, std::span<Color32> out) {
  std::fill(out.begin(), out.end(), Color32(0, 0, 0, 0));
  return true;
}

void HeadlessRenderBackend::DrawCamera(const CameraView&, std::span<const DrawItem> items, const SceneLighting&) {
  last_.assign(items.begin(), items.end());
}

}  // namespace engine
