/*
 * Resamples a sprite into one shared picture of fixed size and writes it as PNG. Capture makes the
 * picture at first use and Draw overwrites every pixel, so nothing of an earlier sprite remains.
 * Drawing and writing report through the same error text, and a failed drawing skips the write.
 */
#include "framework/capture/SpriteCapture.h"

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"
#include "framework/capture/PngFile.h"

std::string SpriteCapture::Draw(const engine::Sprite& sprite) {
  const engine::Texture2D* source = sprite.texture();
  if (!source) return "the sprite " + sprite.name() + " has no texture";
  if (!source->isReadable()) return "the texture " + source->name() + " is not readable";
  const engine::Rect uv = sprite.uvRect();
  const engine::Color clear(1, 1, 1, 0);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      // The added half samples at pixel centres: if Width were 4, x = 0 would read at 0.125 and x
      // = 3 at 0.875 of the sprite's own part of the texture.
      const float u = uv.xMin() + (static_cast<float>(x) + 0.5f) / Width * uv.width();
      const float v = uv.yMin() + (static_cast<float>(y) + 0.5f) / Height * uv.height();
      const engine::Color c = source->GetPixelBilinear(u, v);
      // Alpha blending over the clear colour; the picture keeps no alpha.
      texture->SetPixel(x, y, engine::Color::Lerp(clear, c, c.a));
    }
  }
  texture->Apply();
  return {};
}

bool SpriteCapture::Capture(const engine::Sprite* sprite, const std::string& path, std::string* failure) {
  if (!texture) {
    texture = std::make_unique<engine::Texture2D>(Width, Height, engine::TextureFormat::RGB24, false);
    texture->SetName("SpriteCapture");
  }
  std::string error = sprite ? Draw(*sprite) : std::string("no sprite");
  if (error.empty()) error = PngFile::WriteTexture(*texture, path);
  if (error.empty()) return true;
  engine::Debug::LogError(TarsinExtra::TextFormat::Format("Failed to capture image {0}", error));
  // Written only on failure; after a success the caller's string keeps its old content.
  if (failure) *failure = "Failed to capture image: " + error;
  return false;
}
