#pragma once
// Texture operations on CPU pixels: cropping to the visible pixels, scaling
// the content about a pivot, cloning, a blurred copy, and a shared clear
// texture. Every texture made here is RGBA32 without mipmaps unless a
// factory is given or said otherwise; the caller owns what it gets back.

#include <functional>
#include <memory>
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

namespace TarsinExtra {

// Makes the result texture of the given size; must return a texture of that
// size.
using TextureFactory = std::function<std::unique_ptr<engine::Texture2D>(int width, int height)>;

class TextureUtils {
 public:
  // A new texture holding exactly the bounding box of the pixels whose alpha
  // is above 0 (transparent pixels inside the box included); null when no
  // pixel is visible or the texture cannot be read.
  static std::unique_ptr<engine::Texture2D> TrimTexture(const engine::Texture2D* tex,
                                                        const TextureFactory& creation = {});

  // A texture of tex's size whose content is tex magnified by `scale` about
  // normPivot (normalised, the centre by default): target pixel (x, y) takes
  // source (px + (x - px) / scale, py + (y - py) / scale), truncated toward
  // zero, and defaultColor (transparent black by default) where that falls
  // outside. The same cells as ArrayUtils::Scale2DContent chooses. Null for
  // a missing or unreadable texture.
  static std::unique_ptr<engine::Texture2D> ScaleTextureContent(
      const engine::Texture2D* tex, float scale, std::optional<engine::Vector2> normPivot = std::nullopt,
      std::optional<engine::Color> defaultColor = std::nullopt, const TextureFactory& creation = {});

  // The shared 1x1 transparent black texture, made on first use.
  static engine::Texture2D* ClearTexture();
  // Drops the shared texture (tests).
  static void ResetClearTexture();

  // A readable copy of tex at floor(size * sizeScale), at least 1x1 on each
  // side; null for a missing texture.
  // - Readable: at the same size an exact duplicate (format, mipmaps,
  //   sampling, name), otherwise resampled by averaging the source pixels
  //   each target pixel covers, in tex's format.
  // - Not readable: the copy is made from the bytes the texture keeps for
  //   its upload, which are the picture the graphics device holds, so no
  //   drawing and read-back is needed and headless runs copy the same
  //   picture as the window. At the same size without forceReadable: the
  //   same format without mipmaps; otherwise RGBA32 with mipmaps, resampled.
  // - The stand-in of a render texture (RenderTexture::colorTexture): its
  //   own pixels are not the picture, so the render texture's picture is
  //   read back from the renderer (transparent black when nothing draws,
  //   as headless), RGBA32, resampled with mipmaps when scaled.
  // No render target is made active, so none needs restoring.
  static std::unique_ptr<engine::Texture2D> CloneTexture(const engine::Texture2D* tex, float sizeScale = 1,
                                                         bool forceReadable = false);

  // CloneTexture(tex, sizeScale), blurred by TextureBlur::FastBlur.
  static std::unique_ptr<engine::Texture2D> CreateBlurTexture(const engine::Texture2D* tex, int radius,
                                                              int iterations = 1, float sizeScale = 1);
};

}  // namespace TarsinExtra
