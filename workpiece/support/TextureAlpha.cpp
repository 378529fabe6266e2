/*
 * Fills a grid with a texture's alphas, or with a 0/1 test of them, in one pass over the pixels.
 * Both readers check first that the texture can be read, size the grid to it, and then let
 * EachAlpha hand over index and alpha, so pixel i lands in cell i. EachAlpha chooses between raw
 * bytes and GetPixels, and the readers need not know which one ran.
 */
#include "workpiece/support/TextureAlpha.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

namespace Support {

namespace {

// Each byte's alpha as a Color32 turns it into a Color.
const std::array<float, 256>& ByteAlphas() {
  // Built once, on the first call; later calls only look values up.
  static const std::array<float, 256> table = [] {
    std::array<float, 256> values{};
    for (int b = 0; b < 256; ++b) {
      const engine::Color colour = engine::Color32(0, 0, 0, static_cast<std::uint8_t>(b));
      values[static_cast<std::size_t>(b)] = colour.a;
    }
    return values;
  }();
  return table;
}

bool HasAlphaBytes(const engine::Texture2D& texture) {
  return texture.isReadable() && texture.format() == engine::TextureFormat::RGBA32;
}

// Calls take(index, alpha) for each pixel in row order.
template <class Take>
void EachAlpha(const engine::Texture2D& texture, Take&& take) {
  const std::size_t count = static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height());
  if (HasAlphaBytes(texture)) {
    const std::span<const std::uint8_t> bytes = texture.GetRawTextureData();
    const std::array<float, 256>& alphas = ByteAlphas();
    // Four bytes per pixel with alpha last: the alpha of pixel 2 is byte 2 * 4 + 3 = 11.
    for (std::size_t i = 0; i < count; ++i) take(i, alphas[bytes[i * 4 + 3]]);
    return;
  }
  const std::vector<engine::Color> pixels = texture.GetPixels();
  for (std::size_t i = 0; i < pixels.size(); ++i) take(i, pixels[i].a);
}

bool Readable(const engine::Texture2D& texture) {
  if (texture.isReadable()) return true;
  (void)texture.GetPixels();  // logs why nothing can be read
  return false;
}

}  // namespace

void ReadAlphas(const engine::Texture2D& texture, TarsinExtra::Grid2D<float>& out) {
  if (!Readable(texture)) {
    out.Reshape(0, 0);
    return;
  }
  out.Reshape(texture.width(), texture.height());
  float* cells = out.cells().data();
  EachAlpha(texture, [cells](std::size_t i, float alpha) { cells[i] = alpha; });
}

void ReadAlphasAbove(const engine::Texture2D& texture, float threshold, BoolGrid& out) {
  if (!Readable(texture)) {
    out.Reset(0, 0);
    return;
  }
  out.Reset(texture.width(), texture.height());
  // Taken after Reset, because resizing may move the storage.
  std::uint8_t* cells = out.data();
  // Strictly above: an alpha equal to the threshold gives 0.
  EachAlpha(texture, [cells, threshold](std::size_t i, float alpha) { cells[i] = alpha > threshold ? 1 : 0; });
}

}  // namespace Support
