/*
 * Drives a frame: collects and sorts the cameras, builds a draw list for each and hands it to the
 * virtual DrawCamera, then draws the overlay. A camera with active image effects draws into a
 * pooled image instead, and each effect passes the picture to the next until the last writes to
 * the camera's real target. Blit consults the effect state held in members to place that last
 * picture in the camera's pixel box. The draw list, effect list and pool are shared by all
 * cameras, so a camera drawn from inside an effect reuses them.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneQuery.h"

namespace engine {
namespace {

RenderBackend* current = nullptr;

}  // namespace

RenderBackend::RenderBackend() = default;

// Rounds the edges rather than the size, so rects sharing an edge neither overlap nor leave a gap:
// 0 to 100.4 and 100.4 to 200 become 0 to 100 and 100 to 200.
RectInt RenderBackend::PixelBox(const Rect& r) {
  const int x0 = Mathf::RoundToInt(r.xMin());
  const int y0 = Mathf::RoundToInt(r.yMin());
  const int x1 = Mathf::RoundToInt(r.xMax());
  const int y1 = Mathf::RoundToInt(r.yMax());
  return RectInt(x0, y0, Mathf::Max(x1 - x0, 0), Mathf::Max(y1 - y0, 0));
}

RenderBackend::~RenderBackend() {
  // Only the installed backend clears the pointer; destroying an older one leaves its successor in
  // place.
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
  CollectActiveComponents(sceneCameras_, camerasVersion_);
  // Filtering and sorting work on a copy, because camerasVersion_ goes with the list as it was
  // collected.
  cameras_ = sceneCameras_;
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
  DropUnusedImages();
}

void RenderBackend::RenderCamera(Camera& camera) {
  const CameraView view = MakeCameraView(camera);
  // A view under one pixel wide or high is skipped before anything is built or counted.
  if (view.pixelRect.width() < 1.0f || view.pixelRect.height() < 1.0f) return;
  list_.Build(camera);
  const SceneLighting lighting = FindSceneLighting(lights_, lightsVersion_);
  ++stats_.cameraDraws;
  stats_.itemsDrawn += list_.items().size();
  stats_.lastCameraItems = static_cast<int>(list_.items().size());
  // Effects run in the order of their components on the object. They are held as Ref because one
  // may be destroyed while the chain runs.
  effects_.clear();
  for (const auto& component : camera.gameObject()->components())
    if (auto* effect = ComponentCast<ImageEffect>(component.get()); effect && effect->isActiveAndEnabled())
      effects_.emplace_back(effect);
  if (effects_.empty()) {
    DrawCamera(view, list_.items(), lighting);
  } else {
    RenderThroughEffects(view, lighting);
  }
  if (view.target) view.target->MarkDrawn();
}

void RenderBackend::RenderThroughEffects(const CameraView& view, const SceneLighting& lighting) {
  const RectInt box = PixelBox(view.pixelRect);
  if (box.width() < 1 || box.height() < 1) return;
  // The image holds just the camera's box, so the rect moves to the origin: a 320 by 240 view at
  // (100, 50) is drawn at (0, 0), and the last Blit puts it back at (100, 50).
  CameraView drawn = view;
  drawn.target = AcquireImage(box.width(), box.height());
  drawn.pixelRect = Rect(0, 0, static_cast<float>(box.width()), static_cast<float>(box.height()));
  DrawCamera(drawn, list_.items(), lighting);
  drawn.target->MarkDrawn();

  // Effects may switch each other off or destroy themselves: the chain was
  // fixed above, and a missing link passes the picture on unchanged.
  const std::vector<Ref<ImageEffect>> chain = effects_;
  RenderTexture* source = drawn.target;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const bool last = i + 1 == chain.size();
    RenderTexture* destination = last ? view.target : AcquireImage(box.width(), box.height());
    // Kept and restored: an effect may draw another camera with effects.
    const bool outerInEffect = inEffect_;
    RenderTexture* const outerTarget = effectTarget_;
    const RectInt outerRect = effectRect_;
    inEffect_ = true;
    effectTarget_ = view.target;
    effectRect_ = box;
    if (ImageEffect* effect = chain[i].get(); effect && effect->isActiveAndEnabled()) {
      SafeCall(effect, "OnRenderImage", [&] { effect->OnRenderImage(*source, destination); });
    } else {
      Blit(*source, destination, nullptr);
    }
    inEffect_ = outerInEffect;
    effectTarget_ = outerTarget;
    effectRect_ = outerRect;
    // Released only after the effect has read it. Two images thus serve a longer chain: with three
    // effects the picture goes from the first to the second, back to the first, then to the
    // target.
    ReleaseImage(source);
    source = destination;
  }
}

void RenderBackend::Blit(RenderTexture& source, RenderTexture* destination, const Material* material) {
  if (destination == &source) {
    Debug::LogError("Blit: '" + source.name() + "' cannot be drawn onto itself", &source);
    return;
  }
  RectInt rect;
  // A null destination inside an effect can still mean the camera's box, when that camera draws to
  // the screen. Intermediate images are exactly box sized, so the whole-texture case below suits
  // them.
  if (inEffect_ && destination == effectTarget_) {
    rect = effectRect_;
  } else if (destination) {
    rect = RectInt(0, 0, destination->width(), destination->height());
  } else {
    rect = RectInt(0, 0, Screen::width(), Screen::height());
  }
  if (rect.width() < 1 || rect.height() < 1) return;
  DrawImage(source, destination, rect, material);
  if (destination) destination->MarkDrawn();
}

bool RenderBackend::IsEffectImage(const RenderTexture* texture) const {
  return texture && std::any_of(images_.begin(), images_.end(),
                                [texture](const EffectImage& e) { return e.texture.get() == texture; });
}

// Reuses a free image only at exactly the same size. The textures are held by pointer, so those
// handed out stay valid when images_ grows and moves its entries.
RenderTexture* RenderBackend::AcquireImage(int width, int height) {
  for (EffectImage& e : images_) {
    if (e.inUse || e.texture->width() != width || e.texture->height() != height) continue;
    e.inUse = true;
    e.lastFrame = stats_.frames;
    return e.texture.get();
  }
  EffectImage made;
  made.texture = std::make_unique<RenderTexture>(width, height, 24);
  made.texture->SetName("Image effect " + std::to_string(width) + "x" + std::to_string(height));
  made.inUse = true;
  made.lastFrame = stats_.frames;
  images_.push_back(std::move(made));
  return images_.back().texture.get();
}

// The chain hands back only its sources, never the camera's own target; a texture outside the pool
// matches nothing here.
void RenderBackend::ReleaseImage(const RenderTexture* texture) {
  for (EffectImage& e : images_)
    if (e.texture.get() == texture) e.inUse = false;
}

// Images left over from a frame before this one (a camera resized, or its
// effects switched off) go, so the pool holds what the cameras use now.
void RenderBackend::DropUnusedImages() {
  // RenderFrame raises the frame count before drawing, so in frame 7 an image last acquired in
  // frame 7 stays and a free one from frame 6 goes.
  std::erase_if(images_, [this](const EffectImage& e) { return !e.inUse && e.lastFrame < stats_.frames; });
}

}  // namespace engine
