/*
 * Keeps pixels in memory for render textures and the screen, so that image effects give results
 * that can be read back without a window. Pictures are made on first need: Keep and KeepScreen
 * create them, while Find only looks. Camera clears and DrawImage write into them, and ReadPixels
 * copies them out. BeginFrame drops those whose texture has died and a screen whose size has
 * changed.
 */
#include "engine/render/HeadlessRenderBackend.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

std::size_t At(int x, int y, int width) {
  // Each factor is widened before multiplying, so large pictures do not overflow int. At(3, 2, 10)
  // is 23.
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

}  // namespace

void HeadlessRenderBackend::Picture::Fill(const RectInt& rect, Color32 color) {
  RectInt clipped = rect;
  // Clipping keeps every index below inside the pixel array.
  clipped.ClampToBounds(RectInt(0, 0, width, height));
  for (int y = clipped.yMin(); y < clipped.yMax(); ++y)
    for (int x = clipped.xMin(); x < clipped.xMax(); ++x) pixels[At(x, y, width)] = color;
}

HeadlessRenderBackend::Picture* HeadlessRenderBackend::Find(const RenderTexture* texture) {
  if (!texture) return screen_.get();
  auto it = pictures_.find(texture->instanceId());
  return it == pictures_.end() ? nullptr : &it->second;
}

// A null lifeline marks an entry the map has just inserted, which is then sized and cleared. The
// returned reference survives later insertions, as unordered_map does not move its elements;
// DrawImage relies on this when it keeps two pictures in a row.
HeadlessRenderBackend::Picture& HeadlessRenderBackend::Keep(const RenderTexture& texture) {
  Picture& p = pictures_[texture.instanceId()];
  if (!p.life) {
    p.life = texture.lifeline();
    p.width = texture.width();
    p.height = texture.height();
    p.pixels.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height), Color32(0, 0, 0, 0));
  }
  return p;
}

HeadlessRenderBackend::Picture& HeadlessRenderBackend::KeepScreen() {
  if (!screen_) {
    screen_ = std::make_unique<Picture>();
    // A negative size would turn into a huge count when cast to size_t, so it is raised to 0.
    screen_->width = Mathf::Max(Screen::width(), 0);
    screen_->height = Mathf::Max(Screen::height(), 0);
    screen_->pixels.assign(static_cast<std::size_t>(screen_->width) * static_cast<std::size_t>(screen_->height),
                           Color32(0, 0, 0, 255));
  }
  return *screen_;
}

void HeadlessRenderBackend::BeginFrame() {
  std::erase_if(pictures_, [](const auto& entry) { return !entry.second.life->alive; });
  // A resized screen starts over.
  if (screen_ && (screen_->width != Screen::width() || screen_->height != Screen::height())) screen_.reset();
}

bool HeadlessRenderBackend::ReadPixels(const RenderTexture* source, const RectInt& rect, std::span<Color32> out) {
  // Clearing first means that whatever the loops skip, or a picture that is not kept, reads as
  // transparent black.
  std::fill(out.begin(), out.end(), Color32(0, 0, 0, 0));
  const Picture* p = Find(source);
  if (!p) return true;
  for (int y = 0; y < rect.height(); ++y) {
    for (int x = 0; x < rect.width(); ++x) {
      const int px = rect.xMin() + x, py = rect.yMin() + y;
      const std::size_t to = At(x, y, rect.width());
      // Indexes only grow, so the first one past the end means the rest would not fit either. A 4
      // by 2 rect read into 6 elements stops at x = 2 of the second row.
      if (to >= out.size()) return true;
      if (px < 0 || py < 0 || px >= p->width || py >= p->height) continue;
      out[to] = p->pixels[At(px, py, p->width)];
      // As in the window: what the screen shows is opaque.
      if (!source) out[to].a = 255;
    }
  }
  return true;
}

void HeadlessRenderBackend::DrawCamera(const CameraView& view, std::span<const DrawItem> items, const SceneLighting&) {
  // Recorded before the early return, so the list is kept even for a camera whose target has no
  // pixels here.
  last_.assign(items.begin(), items.end());
  Picture* p = Find(view.target);
  if (!p && IsEffectImage(view.target)) p = &Keep(*view.target);
  // Skybox goes on to the fill just as SolidColor does, with the background colour.
  if (!p || view.clearFlags == CameraClearFlags::Depth || view.clearFlags == CameraClearFlags::Nothing) return;
  p->Fill(PixelBox(view.pixelRect), Color32(view.background));
}

void HeadlessRenderBackend::ClearScreen() {
  if (screen_) screen_->Fill(RectInt(0, 0, screen_->width, screen_->height), Color32(0, 0, 0, 255));
}

void HeadlessRenderBackend::DrawImage(const RenderTexture& source, RenderTexture* destination, const RectInt& rect,
                                      const Material* material) {
  const Picture& from = Keep(source);
  Picture& to = destination ? Keep(*destination) : KeepScreen();
  const ShaderPropertyValue* tintValue = material ? material->FindValue("_Color") : nullptr;
  const bool tinted = tintValue != nullptr;
  const Color tint = tinted ? Color(ReadVector(tintValue)) : Color(1, 1, 1, 1);
  RectInt clipped = rect;
  clipped.ClampToBounds(RectInt(0, 0, to.width, to.height));
  for (int y = clipped.yMin(); y < clipped.yMax(); ++y) {
    // Nearest source pixel to the centre of each destination pixel.
    const int sy = Mathf::Clamp(
        Mathf::FloorToInt((static_cast<float>(y - rect.yMin()) + 0.5f) * static_cast<float>(from.height) /
                          static_cast<float>(rect.height())),
        0, from.height - 1);
    for (int x = clipped.xMin(); x < clipped.xMax(); ++x) {
      // Measured from the unclipped rect, so clipping crops the image instead of rescaling it.
      // Shrinking 4 pixels to 2 reads source columns 1 and 3.
      const int sx = Mathf::Clamp(
          Mathf::FloorToInt((static_cast<float>(x - rect.xMin()) + 0.5f) * static_cast<float>(from.width) /
                            static_cast<float>(rect.width())),
          0, from.width - 1);
      const Color32 pixel = from.pixels[At(sx, sy, from.width)];
      // Without a tint the bytes are copied as they are, with no trip through float colours.
      to.pixels[At(x, y, to.width)] = tinted ? Color32(Color(pixel) * tint) : pixel;
    }
  }
}

}  // namespace engine
