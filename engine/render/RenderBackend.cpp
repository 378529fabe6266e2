#include "engine/render/RenderBackend.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneQuery.h"

namespace engine {
namespace {

RenderBackend* current = nullptr;

}  // namespace

RenderBackend::RenderBackend() = default;

RenderBackend::~RenderBackend() {
  if (current == this) current = nullptr;
}

RenderBackend* RenderBackend::Current() { return current; }

void RenderBackend::SetCurrent(RenderBackend* backend) { current = backend; }

void RenderBackend::Tick(FramePhase phase) {
  if (phase == FramePhase::Render) RenderFrame();
}

void RenderBackend::RenderFrame() {
  ++stats_.frames;
  BeginFrame();
  CollectActiveComponents(cameras_);
  std::erase_if(cameras_, [](const Camera* c) { return !c->isActiveAndEnabled(); });
  SortCamerasForDrawing(cameras_);
  bool screenDrawn = false;
  for (Camera* camera : cameras_) {
    RenderCamera(*camera);
    if (!camera->targetTexture()) screenDrawn = true;
  }
  if (!screenDrawn) ClearScreen();
  DrawOverlay();
  EndFrame();
}

void RenderBackend::RenderCamera(Camera& camera) {
  const CameraView view = MakeCameraView(camera);
  if (view.pixelRect.width() < 1.0f || view.pixelRect.height() < 1.0f) return;
  list_.Build(camera);
  const SceneLighting lighting = FindSceneLighting(lights_);
  ++stats_.cameraDraws;
  stats_.itemsDrawn += list_.items().size();
  stats_.lastCameraItems = static_cast<int>(list_.items().size());
  DrawCamera(view, list_.items(), lighting);
  if (view.target) view.target->MarkDrawn();
}

}  // namespace engine
