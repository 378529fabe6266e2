#pragma once
// The backend of headless runs: it builds every camera's draw list as the
// window would (so PrepareMesh, culling and ordering run the same way) and
// draws nothing. Read-backs give transparent black, so a headless capture
// is a transparent picture.

#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class HeadlessRenderBackend final : public RenderBackend {
 public:
  bool ReadPixels(const RenderTexture* source, const RectInt& rect, std::span<Color32> out) override;

  // What the last camera drawn would have drawn, in order.
  const std::vector<DrawItem>& lastDrawList() const { return last_; }

 protected:
  void DrawCamera(const CameraView& view, std::span<const DrawItem> items, const SceneLighting& lighting) override;

 private:
  std::vector<DrawItem> last_;
};

}  // namespace engine
