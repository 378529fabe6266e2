/*
 * Blurs pixels with a box average whose cost per pixel does not grow with the window size.
 * FastBlur reads the texture once, alternates horizontal and vertical passes over that buffer and
 * writes it back once. Blur checks the sizes and walks the rows or columns, and BlurLine averages
 * each line from a copy held in a scratch buffer that the lines of a pass share.
 */
#include "foundation/texture/TextureBlur.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace TarsinExtra {

using engine::Color32;

namespace {

std::uint8_t RoundedMean(std::uint64_t sum, std::uint64_t count) {
  std::uint64_t mean = sum / count;
  // Comparing twice the remainder with count finds a half without fractions: 5 / 2 is a tie and
  // stays at the even 2, while 7 / 2 goes from 3 to 4.
  const std::uint64_t twice = 2 * (sum % count);
  if (twice > count || (twice == count && (mean & 1u) != 0)) ++mean;
  return static_cast<std::uint8_t>(mean);
}

// Blurs one line of `length` pixels that lie `stride` apart, from a copy of
// the line in `scratch`, with a running window sum.
void BlurLine(Color32* first, std::size_t stride, int length, int reach, std::vector<Color32>& scratch) {
  scratch.resize(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) scratch[static_cast<std::size_t>(i)] = first[static_cast<std::size_t>(i) * stride];

  std::array<std::uint64_t, 4> sum{};
  const auto add = [&](int i) {
    const Color32 p = scratch[static_cast<std::size_t>(i)];
    for (int c = 0; c < 4; ++c) sum[static_cast<std::size_t>(c)] += p[c];
  };
  const auto remove = [&](int i) {
    const Color32 p = scratch[static_cast<std::size_t>(i)];
    for (int c = 0; c < 4; ++c) sum[static_cast<std::size_t>(c)] -= p[c];
  };
  // Window [i - reach, i + reach] clipped to [0, length).
  if (reach > length) reach = length;  // also keeps i + reach from overflowing
  // Primes the sum with the first reach pixels; the loop adds the one at i + reach. With length 5
  // and reach 1, step i = 2 adds pixel 3, removes pixel 0 and averages pixels 1 to 3.
  for (int i = 0; i < reach; ++i) add(i);
  for (int i = 0; i < length; ++i) {
    if (i + reach < length) add(i + reach);
    if (i - reach - 1 >= 0) remove(i - reach - 1);
    const int lo = i - reach < 0 ? 0 : i - reach;
    const int hi = i + reach >= length ? length - 1 : i + reach;
    const auto count = static_cast<std::uint64_t>(hi - lo + 1);
    first[static_cast<std::size_t>(i) * stride] = {RoundedMean(sum[0], count), RoundedMean(sum[1], count),
                                                   RoundedMean(sum[2], count), RoundedMean(sum[3], count)};
  }
}

}  // namespace

void TextureBlur::FastBlur(engine::Texture2D& tex, int radius, int iterations) {
  if (iterations > 0 && tex.isReadable()) {
    std::vector<Color32> pixels = tex.GetPixels32();
    for (int i = 0; i < iterations; ++i) {
      Blur(pixels, tex.width(), tex.height(), radius, true);
      Blur(pixels, tex.width(), tex.height(), radius, false);
    }
    tex.SetPixels32(pixels);
  }
  tex.Apply();
}

void TextureBlur::Blur(std::span<Color32> pixels, int w, int h, int blurSize, bool horizontal) {
  if (blurSize <= 1 || w <= 0 || h <= 0) return;
  // The walks below index by w and h alone, so the buffer must hold exactly that many pixels.
  if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    engine::Debug::LogError("TextureBlur.Blur: " + std::to_string(pixels.size()) + " pixels for a " +
                            std::to_string(w) + "x" + std::to_string(h) + " image; unchanged");
    return;
  }
  // The pixel itself counts towards blurSize: 3 gives a reach of 2, a window of up to 5 pixels.
  const int reach = blurSize - 1;
  std::vector<Color32> scratch;
  if (horizontal) {
    for (int y = 0; y < h; ++y) {
      BlurLine(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)], 1, w, reach, scratch);
    }
  } else {
    for (int x = 0; x < w; ++x) {
      BlurLine(&pixels[static_cast<std::size_t>(x)], static_cast<std::size_t>(w), h, reach, scratch);
    }
  }
}

}  // namespace TarsinExtra
