#pragma once
// RenderBackend: what draws the scene. Once a frame (as a FrameSystem in the
// Render phase) it draws every enabled camera in drawing order, then its
// overlay (the user interface); Camera::Render draws one camera at any
// time. The backends differ only in how a camera's draw list reaches
// pixels: the headless one keeps count and draws nothing, the window's
// draws with OpenGL.
//
// One backend is current at a time: the one a driver installed, or none
// (cameras then draw nothing and read-backs give transparent black).
//
// A camera with image effects (ImageEffect.h) draws into a pooled image of
// its pixel rect's size; the effects then pass the picture on with Blit.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/render/RenderList.h"

namespace engine {

class Camera;
class ImageEffect;
class Light;
class Material;
class RenderTexture;

struct RenderStats {
  std::uint64_t frames = 0;
  std::uint64_t cameraDraws = 0;
  std::uint64_t itemsDrawn = 0;
  int lastCameraItems = 0;
};

class RenderBackend : public FrameSystem {
 public:
  RenderBackend();
  ~RenderBackend() override;
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  void Tick(FramePhase phase) override;
  void RenderFrame();
  void RenderCamera(Camera& camera);

  // Copies rect of the picture (a render texture's, or the screen's when
  // source is null) into out, rect.width() * rect.height() pixels, bottom
  // row first. rect lies inside the picture.
  virtual bool ReadPixels(const RenderTexture* source, const RectInt& rect, std::span<Color32> out) = 0;

  // See engine::Blit (ImageEffect.h).
  void Blit(RenderTexture& source, RenderTexture* destination, const Material* material);

  const RenderStats& stats() const { return stats_; }

  static RenderBackend* Current();
  // Null uninstalls; a backend uninstalls itself when destroyed.
  static void SetCurrent(RenderBackend* backend);

 protected:
  virtual void BeginFrame() {}
  virtual void DrawCamera(const CameraView& view, std::span<const DrawItem> items, const SceneLighting& lighting) = 0;
  // Called when no camera draws to the screen this frame.
  virtual void ClearScreen() {}
  virtual void DrawOverlay() {}
  virtual void EndFrame() {}
  // Draws source stretched over `rect` of destination (null: the screen),
  // through material (see Blit) or unchanged when it is null. A backend
  // that keeps no pictures draws nothing.
  virtual void DrawImage(const RenderTexture& /*source*/, RenderTexture* /*destination*/, const RectInt& /*rect*/,
                         const Material* /*material*/) {}
  // One of the images the cameras with effects draw into.
  bool IsEffectImage(const RenderTexture* texture) const;
  // The whole pixels a camera's rect covers, rounded as the backends place it.
  static RectInt PixelBox(const Rect& rect);

 private:
  struct EffectImage {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
    std::uint64_t lastFrame = 0;
  };
  void RenderThroughEffects(const CameraView& view, const SceneLighting& lighting);
  RenderTexture* AcquireImage(int width, int height);
  void ReleaseImage(const RenderTexture* texture);
  void DropUnusedImages();

  RenderList list_;
  std::vector<Camera*> sceneCameras_;  // as walked; cameras_ the ones drawn, in order
  std::uint64_t camerasVersion_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::uint64_t lightsVersion_ = 0;
  RenderStats stats_;
  std::vector<Ref<ImageEffect>> effects_;  // of the camera being drawn
  std::vector<EffectImage> images_;
  // While an effect runs: its camera's target and pixel box.
  bool inEffect_ = false;
  RenderTexture* effectTarget_ = nullptr;
  RectInt effectRect_;
};

}  // namespace engine
