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

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color32.h"
#include "engine/math/RectInt.h"
#include "engine/render/RenderList.h"

namespace engine {

class Camera;
class Light;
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

 private:
  RenderList list_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  RenderStats stats_;
};

}  // namespace engine
