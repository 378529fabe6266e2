#pragma once
// UiKitArt: the kit's theme and the pictures every screen shares, made once
// per engine run and kept as an engine service, so they die with the engine
// (a new engine, as every test makes, starts with its own).
//
// Two pictures, both white to be tinted by their image and nine-sliced:
//   Rounded(r)  a rounded square whose corners are r reference units at
//               any size: panels and cards, pills (r = half the height) and
//               discs (r = half the side of a square). One texture with a
//               mip chain serves every radius; each radius has its sprite.
//   Shadow(r)   the soft shadow of that shape: drawn over the shape's
//               rectangle grown by the theme's shadowBlur on every side, it
//               is opaque inside the shape and fades out over the margin
//               like a blurred copy. One small texture per radius.
// Radii are taken in whole reference units, from 1 to UiTheme::kLargestShape.

#include <map>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiTheme.h"

namespace engine {

class UiKitArt {
 public:
  // The current engine's, made on first use: the theme is read then from
  // its asset, or the built-in one after the asset's error (UiTheme.h).
  static UiKitArt& Current();

  explicit UiKitArt(UiTheme theme);
  UiKitArt(const UiKitArt&) = delete;
  UiKitArt& operator=(const UiKitArt&) = delete;

  const UiTheme& theme() const { return theme_; }

  Sprite* Rounded(float radius);
  Sprite* Shadow(float radius);

  // Shadow pictures made so far (each radius once).
  std::size_t shadowCount() const { return shadows_.size(); }

  // Texture pixels per reference unit of the shadow pictures: a blur is
  // smooth at any resolution, so they are drawn at half size.
  static constexpr float kShadowDensity = 0.5f;
  // The rounded face's radius in texture pixels.
  static constexpr int kFaceRadius = 96;

 private:
  static int Key(float radius);
  RoundedSquare MakeShadow(int radius) const;

  UiTheme theme_;
  RoundedSquare face_;
  std::map<int, std::unique_ptr<Sprite>> faces_;  // over face_'s texture
  std::map<int, RoundedSquare> shadows_;
};

}  // namespace engine
