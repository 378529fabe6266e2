/*
 * Builds new textures from existing ones: cropped to the visible area, with the content scaled
 * inside the same frame, cloned at another size, or blurred. The sources are only read, and the
 * new texture belongs to the caller, with nullptr for a missing source or a failed step. Cropping
 * and content scaling work on colour arrays and can take their target from a caller's factory.
 * Cloning chooses between a renderer readback, a byte copy and a resample, and blurring works in
 * place on a clone. The one shared state is a clear texture, made on first request.
 */
#include "foundation/texture/TextureUtils.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/RectInt.h"
#include "engine/render/RenderTexture.h"
#include "foundation/texture/TextureBlur.h"
#include "foundation/utils/ArrayUtils.h"

namespace TarsinExtra {

using engine::Color;
using engine::Texture2D;

namespace {

std::unique_ptr<Texture2D> sharedClearTexture;

// Without a factory the result is a plain RGBA32 texture without mipmaps. A factory's texture must
// have exactly the requested size, because the callers then set width * height pixels; one of the
// wrong size is destroyed on return.
std::unique_ptr<Texture2D> MakeResult(const TextureFactory& creation, int width, int height, const char* operation) {
  if (!creation) return std::make_unique<Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
  std::unique_ptr<Texture2D> made = creation(width, height);
  if (!made || made->width() != width || made->height() != height) {
    engine::Debug::LogError(std::string("TextureUtils.") + operation + ": the texture factory did not make a " +
                            std::to_string(width) + "x" + std::to_string(height) + " texture");
    return nullptr;
  }
  return made;
}

// All pixels, or empty (with the texture's own error) when it cannot be read.
std::vector<Color> ReadPixels(const Texture2D& tex) {
  std::vector<Color> pixels = tex.GetPixels();
  const auto expected = static_cast<std::size_t>(tex.width()) * static_cast<std::size_t>(tex.height());
  // A wrong pixel count becomes an empty list, so callers need one test only: TrimTexture then
  // finds nothing visible, and ScaleTextureContent stops.
  if (pixels.size() != expected) pixels.clear();
  return pixels;
}

std::unique_ptr<Texture2D> Duplicate(const Texture2D& tex) {
  // The copy takes the source's size, format and mipmap setting because the byte copy below writes
  // the source's full length without checking the target's.
  auto copy = std::make_unique<Texture2D>(tex.width(), tex.height(), tex.format(), tex.mipmapCount() > 1);
  copy->SetName(tex.name());
  copy->filterMode = tex.filterMode;
  copy->wrapMode = tex.wrapMode;
  const auto source = tex.GetRawTextureData();
  const auto target = copy->GetRawTextureData();
  std::copy(source.begin(), source.end(), target.begin());
  copy->Apply(false);
  return copy;
}

// A readable texture of the same size and format without mipmaps holding
// the bytes an unreadable texture still keeps for its upload: the picture
// the graphics device was given.
std::unique_ptr<Texture2D> CopyUploadBytes(const Texture2D& tex) {
  auto copy = std::make_unique<Texture2D>(tex.width(), tex.height(), tex.format(), false);
  copy->SetName(tex.name());
  copy->filterMode = tex.filterMode;
  copy->wrapMode = tex.wrapMode;
  const auto source = tex.UploadData();
  const auto target = copy->GetRawTextureData();
  // The two blocks can differ in length, since the copy has no mipmaps, so the shorter one sets
  // the limit.
  std::copy_n(source.begin(), std::min(source.size(), target.size()), target.begin());
  copy->Apply(false);
  return copy;
}

// What a render texture's camera drew, read back from the renderer into a
// readable RGBA32 texture (transparent black when nothing draws).
std::unique_ptr<Texture2D> ReadBack(const engine::RenderTextureColor& tex) {
  auto picture = std::make_unique<Texture2D>(tex.width(), tex.height(), engine::TextureFormat::RGBA32, false);
  picture->SetName(tex.name());
  tex.owner().ReadPixels(*picture, engine::RectInt(0, 0, tex.width(), tex.height()), 0, 0);
  picture->Apply(false);
  return picture;
}

// Each target pixel is the plain average of the source pixels its area
// covers (at least one), so shrinking keeps thin details as a blend.
std::unique_ptr<Texture2D> Resample(const Texture2D& tex, int width, int height, engine::TextureFormat format,
                                    bool mipChain) {
  // The source must be readable: it is indexed by its full width and height with no check on the
  // count. For a texture that is not, CloneTexture passes a readback or a byte copy.
  const std::vector<Color> source = tex.GetPixels();
  const std::int64_t w = tex.width(), h = tex.height();
  auto result = std::make_unique<Texture2D>(width, height, format, mipChain);
  result->SetName(tex.name());
  result->filterMode = tex.filterMode;
  result->wrapMode = tex.wrapMode;
  const auto span = [](std::int64_t target, std::int64_t from, std::int64_t to) {
    // The range runs from the rounded-down start to the rounded-up end, end excluded. Shrinking 5
    // to 2 gives pixels 0 to 2 and 2 to 4, so the middle one counts in both. Growing 2 to 4 gives
    // ranges of one pixel, each used twice. A range is never empty, so the average never divides
    // by 0.
    const std::int64_t first = target * from / to;
    const std::int64_t last = std::max(first + 1, ((target + 1) * from + to - 1) / to);
    return std::pair{first, std::min(last, from)};
  };
  std::vector<Color> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int64_t y = 0; y < height; ++y) {
    const auto [y0, y1] = span(y, h, height);
    for (std::int64_t x = 0; x < width; ++x) {
      const auto [x0, x1] = span(x, w, width);
      Color sum;
      for (std::int64_t sy = y0; sy < y1; ++sy)
        for (std::int64_t sx = x0; sx < x1; ++sx) sum += source[static_cast<std::size_t>(sx + sy * w)];
      pixels[static_cast<std::size_t>(x + y * width)] = sum / static_cast<float>((x1 - x0) * (y1 - y0));
    }
  }
  result->SetPixels(pixels);
  result->Apply();
  return result;
}

int ScaledSide(int side, float sizeScale) {
  // Each side is rounded down on its own, so proportions can shift: 5x3 at 0.5 becomes 2x1. A
  // result of 0 or less becomes 1.
  const int scaled = engine::Mathf::FloorToInt(static_cast<float>(side) * sizeScale);
  return std::clamp(scaled, 1, Texture2D::kMaxSize);
}

}  // namespace

std::unique_ptr<Texture2D> TextureUtils::TrimTexture(const Texture2D* tex, const TextureFactory& creation) {
  if (!tex) return nullptr;
  const std::vector<Color> pixels = ReadPixels(*tex);
  const int width = tex->width();
  // -1 means no visible pixel so far. The maxima can start from it directly, while the minima need
  // the explicit test, as -1 would win every comparison.
  int minX = -1, maxX = -1, minY = -1, maxY = -1;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Written as a negated comparison so that a NaN alpha also counts as invisible.
    if (!(pixels[i].a > 0.0f)) continue;
    // Pixels lie row by row: with a width of 4, index 6 is x = 2, y = 1.
    const int x = static_cast<int>(i % static_cast<std::size_t>(width));
    const int y = static_cast<int>(i / static_cast<std::size_t>(width));
    minX = minX < 0 ? x : std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = minY < 0 ? y : minY;  // rows are scanned upward: the first hit is the lowest
    maxY = y;
  }
  // A fully transparent texture and one that could not be read both end here.
  if (minX < 0) return nullptr;

  // Both bounds are inclusive, hence the + 1: columns 2 to 4 are 3 wide.
  const int w = maxX - minX + 1;
  const int h = maxY - minY + 1;
  std::vector<Color> cropped(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = minY; y <= maxY; ++y) {
    const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
    std::copy(row + minX, row + maxX + 1, cropped.begin() + static_cast<std::ptrdiff_t>(y - minY) * w);
  }
  std::unique_ptr<Texture2D> result = MakeResult(creation, w, h, "TrimTexture");
  if (!result) return nullptr;
  result->SetPixels(cropped);
  result->Apply();
  return result;
}

std::unique_ptr<Texture2D> TextureUtils::ScaleTextureContent(const Texture2D* tex, float scale,
                                                             std::optional<engine::Vector2> normPivot,
                                                             std::optional<Color> defaultColor,
                                                             const TextureFactory& creation) {
  if (!tex) return nullptr;
  const std::vector<Color> source = ReadPixels(*tex);
  if (source.empty()) return nullptr;
  const int width = tex->width();
  const int height = tex->height();
  const Color fill = defaultColor.value_or(Color::clear);

  // The cell mapping is shared with the grid scaling, so a mask grid and the
  // texture drawn over it always pick the same cells.
  std::vector<Color> pixels(source.size(), fill);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto cell = ArrayUtils::ScaleSourceCell(x, y, width, height, scale, normPivot);
      // A target cell with no source cell keeps the fill colour. Reading from one array and
      // writing to another keeps cells already moved from being read again.
      if (!cell) continue;
      pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width)] =
          source[static_cast<std::size_t>(cell->x) +
                 static_cast<std::size_t>(cell->y) * static_cast<std::size_t>(width)];
    }
  }
  std::unique_ptr<Texture2D> result = MakeResult(creation, width, height, "ScaleTextureContent");
  if (!result) return nullptr;
  result->SetPixels(pixels);
  result->Apply();
  return result;
}

// The texture stays owned here; callers borrow the pointer and must not delete it.
Texture2D* TextureUtils::ClearTexture() {
  if (!sharedClearTexture) {
    sharedClearTexture = std::make_unique<Texture2D>(1, 1, engine::TextureFormat::RGBA32, false);
    sharedClearTexture->SetPixel(0, 0, Color::clear);
    sharedClearTexture->Apply();
  }
  return sharedClearTexture.get();
}

// Pointers handed out earlier are invalid after this, and the next request makes a new texture.
void TextureUtils::ResetClearTexture() { sharedClearTexture.reset(); }

std::unique_ptr<Texture2D> TextureUtils::CloneTexture(const Texture2D* tex, float sizeScale, bool forceReadable) {
  if (!tex) return nullptr;
  const int width = ScaledSide(tex->width(), sizeScale);
  const int height = ScaledSide(tex->height(), sizeScale);
  // Compares the final sizes and not the scale with 1, so 1.05 on a 10x10 texture, which rounds
  // down to 10x10, still takes the unscaled path.
  const bool sameSize = width == tex->width() && height == tex->height();

  // Checked before readability: the stand-in's own pixels are never the picture.
  if (const auto* drawn = dynamic_cast<const engine::RenderTextureColor*>(tex)) {
    // The readback is already a new readable texture, so at the same size it is returned as it is
    // and forceReadable plays no part.
    std::unique_ptr<Texture2D> picture = ReadBack(*drawn);
    if (sameSize) return picture;
    return Resample(*picture, width, height, engine::TextureFormat::RGBA32, true);
  }
  if (tex->isReadable()) {
    if (sameSize) return Duplicate(*tex);
    // A readable source passes its format and mipmap setting on to the scaled copy, unlike the two
    // other resampling paths, which produce RGBA32 with mipmaps.
    return Resample(*tex, width, height, tex->format(), tex->mipmapCount() > 1);
  }
  std::unique_ptr<Texture2D> bytes = CopyUploadBytes(*tex);
  if (sameSize && !forceReadable) return bytes;
  // Also reached at the same size when forceReadable is set. Each target pixel then covers exactly
  // one source pixel, so the picture keeps its layout and only the format and the mipmaps change.
  return Resample(*bytes, width, height, engine::TextureFormat::RGBA32, true);
}

std::unique_ptr<Texture2D> TextureUtils::CreateBlurTexture(const Texture2D* tex, int radius, int iterations,
                                                           float sizeScale) {
  std::unique_ptr<Texture2D> copy = CloneTexture(tex, sizeScale, false);
  // The blur changes the clone only. With a radius of 1 or less, or no iterations, the result is
  // the plain clone.
  if (copy) TextureBlur::FastBlur(*copy, radius, iterations);
  return copy;
}

}  // namespace TarsinExtra
