#pragma once
// SpriteCapture: draws one sprite over a fixed 500 x 310 picture and saves it
// as PNG. The picture is cleared to white with alpha 0 and has no alpha
// channel, so what the sprite leaves transparent comes out white. The sprite
// is drawn on the CPU (a bilinear sample of its texture rectangle per
// pixel), so the result is the same with or without a window.

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

class SpriteCapture {
 public:
  static constexpr int Width = 500;
  static constexpr int Height = 310;

  // False on failure, after logging "Failed to capture image {0}" with the
  // reason; failure (when given) receives "Failed to capture image: " and it.
  static bool Capture(const engine::Sprite* sprite, const std::string& path, std::string* failure = nullptr);

  // The last picture drawn (made on first use).
  static const engine::Texture2D* picture() { return texture.get(); }
  static void ResetForTests() { texture.reset(); }

 private:
  static std::string Draw(const engine::Sprite& sprite);

  static inline std::unique_ptr<engine::Texture2D> texture;
};
