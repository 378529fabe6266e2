#pragma once
// Box blur on 8-bit pixels, one axis at a time.

#include <span>

#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

namespace TarsinExtra {

class TextureBlur {
 public:
  // `iterations` times a horizontal then a vertical Blur of size `radius`
  // over the texture's pixels, then uploads it (only uploads when
  // iterations <= 0). An unreadable texture is left as it is.
  static void FastBlur(engine::Texture2D& tex, int radius, int iterations);

  // One averaging pass over a w x h image (row 0 first): each pixel becomes
  // the mean of the pixels within blurSize - 1 of it along the pass's axis,
  // clipped to the image, all four channels, rounded half to even. Every
  // mean reads the pass's input, never a pixel already written. blurSize 1
  // changes nothing; 0 or less does nothing.
  static void Blur(std::span<engine::Color32> pixels, int w, int h, int blurSize, bool horizontal);
};

}  // namespace TarsinExtra
