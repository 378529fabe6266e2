/*
 * Loads the theme and makes the white sprites that panels and shadows are drawn with, keeping one
 * per whole-number radius. Rounded rescales a single texture through pixels per unit, while Shadow
 * computes a new texture for each radius. The maps own the sprites, so callers borrow pointers
 * that last as long as this service.
 */
#include "engine/ui/UiKitArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Rect.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

UiTheme LoadTheme() {
  // Returns a copy, so the kit's theme does not depend on the asset staying loaded.
  if (const UiTheme* theme = Resources::Load<UiTheme>(UiTheme::kAssetName)) return *theme;
  Debug::LogError(std::string("UI kit: the built-in theme stands in for the asset ") + UiTheme::kAssetName);
  return UiTheme::Defaults();
}

// Distance from p to a rounded box centred on the origin (half extents
// `half`, corner radius `radius`): negative inside.
float RoundedBoxDistance(float px, float py, float half, float radius) {
  // qx and qy measure how far p lies beyond the box joining the corner centres. With half 10 and
  // radius 4, the point (10, 0) gives 4 and -6, so the result is 4 + 0 - 4 = 0, on the edge; the
  // centre gives -10.
  const float qx = std::abs(px) - (half - radius);
  const float qy = std::abs(py) - (half - radius);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

UiKitArt& UiKitArt::Current() {
  Engine& engine = Engine::Get();
  if (UiKitArt* art = engine.FindService<UiKitArt>()) return *art;
  return engine.AddService(std::make_shared<UiKitArt>(LoadTheme()));
}

UiKitArt::UiKitArt(UiTheme theme)
    : theme_(std::move(theme)),
      face_(MakeRoundedSquare("UI kit rounded square", 2 * kFaceRadius + 2, static_cast<float>(kFaceRadius), true)) {}

int UiKitArt::Key(float radius) {
  // Rounding NaN or infinity has no defined result. Otherwise 42.5 becomes 43, 0 becomes 1 and 300
  // becomes 256; a key of at least 1 also keeps Rounded from dividing by zero.
  if (!std::isfinite(radius)) return 1;
  return static_cast<int>(std::clamp(std::lround(radius), 1L, static_cast<long>(UiTheme::kLargestShape)));
}

Sprite* UiKitArt::Rounded(float radius) {
  const int key = Key(radius);
  // The lookup inserts an empty pointer for a new key, and the reference lets the sprite be stored
  // straight into that slot.
  std::unique_ptr<Sprite>& sprite = faces_[key];
  if (!sprite) {
    // The texture's corners are kFaceRadius pixels: scaled so that they
    // span `key` reference units.
    const float side = static_cast<float>(face_.texture->width());
    const float border = static_cast<float>(kFaceRadius);
    // For key 60 this is 100 * 96 / 60 = 160, and 96 pixels at 160 per 100 units span 60.
    const float pixelsPerUnit = 100.0f * border / static_cast<float>(key);
    sprite = Sprite::Create(face_.texture.get(), Rect(0, 0, side, side), {0.5f, 0.5f}, pixelsPerUnit,
                            Vector4(border, border, border, border));
  }
  return sprite.get();
}

Sprite* UiKitArt::Shadow(float radius) {
  const int key = Key(radius);
  auto it = shadows_.find(key);
  // The explicit lookup matters: emplace evaluates its arguments even when the key exists, so it
  // would redraw the shadow on each call.
  if (it == shadows_.end()) it = shadows_.emplace(key, MakeShadow(key)).first;
  return it->second.sprite.get();
}

RoundedSquare UiKitArt::MakeShadow(int radius) const {
  const float blur = theme_.shadowBlur;
  const float reach = static_cast<float>(radius) + blur;  // corner slice, reference units
  // Radius 60 and blur 28 give reach 88, border 44 and size 90, with two middle pixels to stretch.
  // Rounding up changes the density: reach 43 gives border 22 and 22 / 43, not 0.5.
  const int border = std::max(1, static_cast<int>(std::ceil(reach * kShadowDensity)));
  const int size = 2 * border + 2;
  // Pixels per reference unit, exactly: the border spans `reach`.
  const float density = static_cast<float>(border) / reach;
  // A Gaussian blur of a straight edge; all but gone `blur` outside it.
  const float sigma = std::max(blur / 2.5f, 0.01f);

  RoundedSquare shadow;
  shadow.texture = std::make_unique<Texture2D>(size, size);
  shadow.texture->SetName("UI kit shadow " + std::to_string(radius));
  shadow.texture->wrapMode = TextureWrapMode::Clamp;
  const float half = static_cast<float>(size) / 2.0f / density;  // reference units
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The half pixel samples at the pixel's centre, measured from the middle of the texture.
      const float px = (static_cast<float>(x) + 0.5f) / density - half;
      const float py = (static_cast<float>(y) + 0.5f) / density - half;
      const float distance = RoundedBoxDistance(px, py, half - blur, static_cast<float>(radius));
      // Alpha is 0.5 on the shape's edge, about 0.99 one blur inside and about 0.01 one blur
      // outside. The floor on sigma keeps this division valid when the blur is 0.
      const float alpha = 0.5f * std::erfc(distance / (sigma * std::sqrt(2.0f)));
      shadow.texture->SetPixel(x, y, Color(1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)));
    }
  }
  shadow.texture->Apply();
  const float side = static_cast<float>(size);
  const float slice = static_cast<float>(border);
  // Border 44 at density 0.5 is 50 pixels per unit, so the slice spans 88 units: radius plus blur.
  shadow.sprite = Sprite::Create(shadow.texture.get(), Rect(0, 0, side, side), {0.5f, 0.5f}, 100.0f * density,
                                 Vector4(slice, slice, slice, slice));
  return shadow;
}

}  // namespace engine
