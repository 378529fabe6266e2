#pragma once
// The backend of headless runs: it builds every camera's draw list as the
// window would (so PrepareMesh, culling and ordering run the same way) and
// draws no geometry. Read-backs give transparent black, so a headless
// capture is a transparent picture.
//
// Image effects run on the CPU: the pictures they touch (the images of
// cameras with effects, and whatever a Blit writes) keep pixels here. A
// camera drawing into such a picture clears its rect as its clear flags
// say, and read-backs of it give those pixels. A blit through a material
// multiplies the picture by the material's _Color: exactly what the unlit
// shaders do, and how the lit and any registered shaders are stood in for.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class HeadlessRenderBackend final : public RenderBackend {
 public:
  bool ReadPixels(const RenderTexture* source, const RectInt& rect, std::span<Color32> out) override;

  // What the last camera drawn would have drawn, in order.
  const std::vector<DrawItem>& lastDrawList() const { return last_; }

 protected:
  void BeginFrame() override;
  void DrawCamera(const CameraView& view, std::span<const DrawItem> items, const SceneLighting& lighting) override;
  void ClearScreen() override;
  void DrawImage(const RenderTexture& source, RenderTexture* destination, const RectInt& rect,
                 const Material* material) override;

 private:
  struct Picture {
    std::shared_ptr<Lifeline> life;  // of the render texture; null for the screen
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // bottom row first

    void Fill(const RectInt& rect, Color32 color);
  };
  // The pixels kept for a picture (null: the screen), or null when none are.
  Picture* Find(const RenderTexture* texture);
  // The same, made transparent black when there were none.
  Picture& Keep(const RenderTexture& texture);
  Picture& KeepScreen();

  std::vector<DrawItem> last_;
  std::unordered_map<std::int64_t, Picture> pictures_;
  std::unique_ptr<Picture> screen_;
};

}  // namespace engine
