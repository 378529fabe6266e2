/*
 * Stores level 0 of a texture as packed bytes and converts between those bytes and colours. Pixel
 * calls check readability first, turn coordinates or an index into a byte offset, and leave the
 * per-format work to ReadAt, WriteAt, Read32At and Write32At. Sizes are validated before Resize,
 * which alone sets the dimensions and allocates the buffer, so the two agree. Apply, Reinitialize
 * and a successful load raise the version; single pixel writes do not.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The size a PNG's header states, read without the decoder, which refuses
// very large pictures with no word of their size. False for other formats.
bool PngHeaderSize(std::span<const std::uint8_t> data, int& width, int& height) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover the 8-byte signature, the chunk's length and type, and the two 4-byte sizes, so
  // the reads below stay in range.
  if (data.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), data.begin())) return false;
  if (!std::equal(data.begin() + 12, data.begin() + 16, "IHDR")) return false;
  // PNG stores numbers with the high byte first: 00 00 04 00 is 1024.
  const auto word = [&](std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) << 24 | static_cast<std::uint32_t>(data[at + 1]) << 16 |
           static_cast<std::uint32_t>(data[at + 2]) << 8 | static_cast<std::uint32_t>(data[at + 3]);
  };
  // Beyond int: report it as the largest int, which every limit refuses.
  width = static_cast<int>(std::min<std::uint32_t>(word(16), INT_MAX));
  height = static_cast<int>(std::min<std::uint32_t>(word(20), INT_MAX));
  return true;
}


// Halves the longer side, rounding down, until it reaches 1: 256 x 64 has 9 levels, and 5 x 3 has
// 3 (5, 2, 1).
int MipCount(int width, int height, bool mipChain) {
  if (!mipChain) return 1;
  int count = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++count;
  return count;
}

std::int64_t WrapCoordinate(std::int64_t v, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp<std::int64_t>(v, 0, size - 1);
  // The remainder keeps the sign of v in C++, so negatives are shifted up: with size 4, -1 becomes
  // 3 and 5 becomes 1. The size must be at least 1.
  const std::int64_t r = v % size;
  return r < 0 ? r + size : r;
}

// Goes through Color32 so that single-channel formats round just as the RGBA ones do.
std::uint8_t ToByte(float channel) { return Color32(Color(channel, 0, 0, 0)).r; }

// Callback for the PNG writer; context is the output vector, and each block is added at its end.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) {
  if (!ValidSize(width, height)) {
    Debug::LogError("Texture2D: invalid size " + std::to_string(width) + "x" + std::to_string(height) +
                    "; made a 1x1 texture instead");
    // Falling back to 1 x 1 keeps both sides above zero, which the wrapping and the bilinear
    // sampling depend on.
    width = height = 1;
  }
  Resize(width, height, format, mipChain);
}

// At the largest size and four bytes a pixel the buffer is 2^30 bytes, which still fits in an int.
bool Texture2D::ValidSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxSize && height <= kMaxSize;
}

// Neither checks the size nor raises the version; callers do that. The old pixels are lost even
// when the size stays the same, and spans from GetRawTextureData become invalid.
void Texture2D::Resize(int width, int height, TextureFormat format, bool mipChain) {
  width_ = width;
  height_ = height;
  format_ = format;
  mipmapCount_ = MipCount(width, height, mipChain);
  data_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                   static_cast<std::size_t>(BytesPerPixel(format)),
               0);
}

bool Texture2D::CheckReadable(const char* operation) const {
  if (readable_) return true;
  Debug::LogError(std::string("Texture2D.") + operation + ": the texture '" + name() +
                      "' is not readable (Apply made it no longer readable)",
                  this);
  return false;
}

// Wrapping both coordinates first means the offset lands on a pixel inside the buffer, whatever x
// and y are.
std::size_t Texture2D::Offset(int x, int y) const {
  const auto wx = static_cast<std::size_t>(WrapCoordinate(x, width_, wrapMode));
  const auto wy = static_cast<std::size_t>(WrapCoordinate(y, height_, wrapMode));
  return (wy * static_cast<std::size_t>(width_) + wx) * static_cast<std::size_t>(BytesPerPixel(format_));
}

Color Texture2D::ReadAt(std::size_t offset) const {
  const std::uint8_t* p = data_.data() + offset;
  switch (format_) {
    case TextureFormat::RGBA32: return Color32(p[0], p[1], p[2], p[3]);
    case TextureFormat::RGB24: return Color32(p[0], p[1], p[2], 255);
    case TextureFormat::R8: return Color(p[0] / 255.0f, 0, 0, 1);
    case TextureFormat::Alpha8: return Color(1, 1, 1, p[0] / 255.0f);
    case TextureFormat::RFloat: break;
  }
  float value = 0;
  // Copied rather than cast, because reading a byte buffer through a float pointer is undefined
  // behaviour.
  std::memcpy(&value, p, sizeof value);
  return Color(value, 0, 0, 1);
}

// Hands RGBA32 and RGB24 to Write32At, which hands only RFloat back here, so the two can't call
// each other in a loop.
void Texture2D::WriteAt(std::size_t offset, Color color) {
  std::uint8_t* p = data_.data() + offset;
  switch (format_) {
    case TextureFormat::RGBA32:
    case TextureFormat::RGB24: Write32At(offset, Color32(color)); return;
    case TextureFormat::R8: p[0] = ToByte(color.r); return;
    case TextureFormat::Alpha8: p[0] = ToByte(color.a); return;
    case TextureFormat::RFloat: std::memcpy(p, &color.r, sizeof color.r); return;
  }
}

// The byte formats are copied straight, with no trip through floats; only RFloat needs ReadAt and
// a conversion.
Color32 Texture2D::Read32At(std::size_t offset) const {
  const std::uint8_t* p = data_.data() + offset;
  switch (format_) {
    case TextureFormat::RGBA32: return Color32(p[0], p[1], p[2], p[3]);
    case TextureFormat::RGB24: return Color32(p[0], p[1], p[2], 255);
    case TextureFormat::R8: return Color32(p[0], 0, 0, 255);
    case TextureFormat::Alpha8: return Color32(255, 255, 255, p[0]);
    case TextureFormat::RFloat: break;
  }
  return Color32(ReadAt(offset));
}

void Texture2D::Write32At(std::size_t offset, Color32 color) {
  std::uint8_t* p = data_.data() + offset;
  switch (format_) {
    // Stores alpha, then shares the colour bytes with RGB24, which has no fourth byte to write.
    case TextureFormat::RGBA32: p[3] = color.a; [[fallthrough]];
    case TextureFormat::RGB24:
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
      return;
    case TextureFormat::R8: p[0] = color.r; return;
    case TextureFormat::Alpha8: p[0] = color.a; return;
    case TextureFormat::RFloat: WriteAt(offset, Color(color)); return;
  }
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!CheckReadable("GetPixel")) return Color();
  return ReadAt(Offset(x, y));
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (!CheckReadable("SetPixel")) return;
  WriteAt(Offset(x, y), color);
}

// Blends the four texels around the point, first along x and then along y.
Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (!CheckReadable("GetPixelBilinear")) return Color();
  // The half-texel shift puts whole numbers on texel centres. With width 4, u = 0.5 gives x = 1.5,
  // an even blend of texels 1 and 2; u = 0 gives -0.5, which blends texels 3 and 0 when repeating
  // and stays on texel 0 when clamping.
  const double x = static_cast<double>(u) * width_ - 0.5;
  const double y = static_cast<double>(v) * height_ - 0.5;
  const double fx = x - std::floor(x);
  const double fy = y - std::floor(y);
  // 64-bit corners: a huge coordinate must not overflow when stepping to the next texel.
  const std::int64_t x0 = Mathf::SaturatingToLong(std::floor(x));
  const std::int64_t y0 = Mathf::SaturatingToLong(std::floor(y));
  const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
  // Each corner is wrapped on its own, so a sample at the edge blends across the seam.
  auto at = [&](std::int64_t px, std::int64_t py) {
    const auto wx = static_cast<std::size_t>(WrapCoordinate(px, width_, wrapMode));
    const auto wy = static_cast<std::size_t>(WrapCoordinate(py, height_, wrapMode));
    return ReadAt((wy * static_cast<std::size_t>(width_) + wx) * bpp);
  };
  // At the largest 64-bit value the neighbour is the same texel, since adding one would overflow.
  const std::int64_t x1 = x0 < INT64_MAX ? x0 + 1 : x0;
  const std::int64_t y1 = y0 < INT64_MAX ? y0 + 1 : y0;
  // The fraction comes from floor and lies within 0..1, so no clamping is needed.
  const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x1, y0), static_cast<float>(fx));
  const Color top = Color::LerpUnclamped(at(x0, y1), at(x1, y1), static_cast<float>(fx));
  return Color::LerpUnclamped(bottom, top, static_cast<float>(fy));
}

std::vector<Color> Texture2D::GetPixels() const {
  if (!CheckReadable("GetPixels")) return {};
  std::vector<Color> colors(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
  // Pixel i starts at i * bpp because rows are packed without padding; no wrapping is involved.
  for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = ReadAt(i * bpp);
  return colors;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable("GetPixels32")) return {};
  std::vector<Color32> colors(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
  for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = Read32At(i * bpp);
  return colors;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
  if (!CheckReadable("SetPixels")) return;
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  // Checked before the first write, so a wrong count can't leave the picture half changed.
  if (colors.size() != count) {
    Debug::LogError("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for " +
                        std::to_string(count) + " pixels; nothing changed",
                    this);
    return;
  }
  const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
  for (std::size_t i = 0; i < count; ++i) WriteAt(i * bpp, colors[i]);
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
  if (!CheckReadable("SetPixels32")) return;
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (colors.size() != count) {
    Debug::LogError("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                        std::to_string(count) + " pixels; nothing changed",
                    this);
    return;
  }
  const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
  // Goes through Write32At, so for byte formats the stored bytes are exactly those passed in.
  for (std::size_t i = 0; i < count; ++i) Write32At(i * bpp, colors[i]);
}

// The span points into the texture's own buffer, so it is good only until the next Reinitialize or
// image load. Writes through it need an Apply to be published.
std::span<std::uint8_t> Texture2D::GetRawTextureData() {
  if (!CheckReadable("GetRawTextureData")) return {};
  return data_;
}

std::span<const std::uint8_t> Texture2D::GetRawTextureData() const {
  if (!CheckReadable("GetRawTextureData")) return {};
  return data_;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  // The lower levels are always rebuilt from level 0 on upload, so there is
  // nothing to do for updateMipmaps here.
  if (!CheckReadable("Apply")) return;
  // Raised before access is closed, so the final pixels still count as a new version. A later
  // Apply stops at the check above and raises nothing.
  ++version_;
  if (makeNoLongerReadable) readable_ = false;
}

bool Texture2D::Reinitialize(int width, int height) {
  // Keeps the format, and asks for a mip chain if the texture has more than one level now.
  return Reinitialize(width, height, format_, mipmapCount_ > 1);
}

// Works on an unreadable texture too, and leaves it unreadable.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool hasMipMap) {
  if (!ValidSize(width, height)) {
    Debug::LogError("Texture2D.Reinitialize: invalid size " + std::to_string(width) + "x" + std::to_string(height),
                    this);
    return false;
  }
  Resize(width, height, format, hasMipMap);
  ++version_;
  return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data, bool markNonReadable) {
  std::string error;
  if (TryLoadImage(data, error, markNonReadable)) return true;
  Debug::LogError("Texture2D.LoadImage on '" + name() + "': " + error, this);
  return false;
}

// Every failure returns before Resize, so the texture keeps its old pixels, size and version. On
// success, error is left as it was passed in.
bool Texture2D::TryLoadImage(std::span<const std::uint8_t> data, std::string& error, bool markNonReadable,
                             int maxSide) {
  // The decoder takes the length as an int, so larger data is refused before the cast.
  if (data.empty() || data.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "cannot decode an image of " + std::to_string(data.size()) + " bytes";
    return false;
  }
  int width = 0, height = 0, channels = 0;
  const int length = static_cast<int>(data.size());
  // A small file can claim a huge picture: judge it by its header first.
  if (!PngHeaderSize(data, width, height) && !stbi_info_from_memory(data.data(), length, &width, &height, &channels)) {
    const char* reason = stbi_failure_reason();
    error = std::string("cannot decode the image: ") + (reason ? reason : "unknown error");
    return false;
  }
  // maxSide can only tighten the limit: 20000 still means kMaxSize.
  const int limit = std::min(maxSide, kMaxSize);
  // Also catches a side of zero, which a PNG header read by hand may state.
  if (!ValidSize(width, height) || width > limit || height > limit) {
    error = "the image is " + std::to_string(width) + " x " + std::to_string(height) + ", more than the limit of " +
            std::to_string(limit) + " x " + std::to_string(limit);
    return false;
  }
  // The last argument asks for four channels whatever the file holds, matching the RGBA32 buffer.
  // The decoder writes width and height again, and those are the values used from here on.
  stbi_uc* pixels = stbi_load_from_memory(data.data(), length, &width, &height, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = std::string("cannot decode the image: ") + (reason ? reason : "unknown error");
    return false;
  }
  // The format becomes RGBA32 whatever it was before, while the mip chain is kept if there was
  // one.
  Resize(width, height, TextureFormat::RGBA32, mipmapCount_ > 1);
  // Image files list the top row first; textures the bottom row.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // With height 3, texture row 0 takes file row 2, row 1 takes row 1 and row 2 takes row 0.
  for (int y = 0; y < height; ++y) {
    std::memcpy(data_.data() + static_cast<std::size_t>(y) * row,
                pixels + static_cast<std::size_t>(height - 1 - y) * row, row);
  }
  // The decoder's buffer belongs to this method and is released once the rows are copied.
  stbi_image_free(pixels);
  // Set both ways, so loading a picture can make an unreadable texture readable again.
  readable_ = !markNonReadable;
  ++version_;
  return true;
}

// Converts each pixel to RGBA through Read32At, so every format encodes the same way and RFloat is
// reduced to bytes.
std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  if (!CheckReadable("EncodeToPNG")) return {};
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(height_));
  const auto bpp = static_cast<std::size_t>(BytesPerPixel(format_));
  for (int y = 0; y < height_; ++y) {
    // Texture row y goes to the mirrored output row, undoing the flip made on loading.
    std::uint8_t* out = rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
    for (int x = 0; x < width_; ++x) {
      const std::size_t pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                static_cast<std::size_t>(x);
      const Color32 c = Read32At(pixel * bpp);
      out[x * 4 + 0] = c.r;
      out[x * 4 + 1] = c.g;
      out[x * 4 + 2] = c.b;
      out[x * 4 + 3] = c.a;
    }
  }
  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(&AppendBytes, &png, width_, height_, 4, rgba.data(), static_cast<int>(row))) {
    Debug::LogError("Texture2D.EncodeToPNG: the encoder failed for '" + name() + "'", this);
    // Returns a fresh empty vector, so bytes already collected before a failure are not handed
    // out.
    return {};
  }
  return png;
}

}  // namespace engine
