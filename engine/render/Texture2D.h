#pragma once
// Texture2D: a CPU copy of a picture's pixels, row 0 at the bottom, rows
// packed without padding, plus what a renderer needs to upload it.
//
// Pixel writes (SetPixel, SetPixels, the raw view) change only the CPU copy;
// Apply publishes them by bumping version(), which a renderer compares to
// decide on a re-upload. Reinitialize and LoadImage bump it too.
//
// Colour conversions per format, reading / writing:
//   RGBA32  bytes / 255                   Color32 of the colour (clamped, halves to even)
//   RGB24   (r, g, b, 1)                  r, g, b as bytes; alpha dropped
//   R8      (r, 0, 0, 1)                  the red channel as a byte
//   Alpha8  (1, 1, 1, a)                  the alpha channel as a byte
//   RFloat  (r, 0, 0, 1)                  the red channel as a float, unclamped
// Alpha8 reads as white with alpha so that a coverage mask drawn with it
// tints like a sprite; R8 keeps its value in red so a red mask reads back as red.
//
// Only level 0 is kept on the CPU; with a mip chain the renderer builds the
// lower levels on upload. A texture made no longer readable refuses CPU pixel
// access (an error and a default result) but keeps its bytes for the upload.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class Texture2D : public Object {
 public:
  // Sides beyond this are refused (they would also overflow the byte count).
  static constexpr int kMaxSize = 16384;

  // An invalid size is logged and gives a 1x1 texture. Pixels start at zero.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool isReadable() const { return readable_; }
  int mipmapCount() const { return mipmapCount_; }
  std::uint64_t version() const { return version_; }

  // Read by the renderer when it draws; changing them needs no Apply.
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  // Coordinates outside the texture wrap or clamp by wrapMode.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Bilinear sample at normalised (u, v); texel centres sit at (i + 0.5) / size.
  Color GetPixelBilinear(float u, float v) const;

  // All pixels, bottom row first, left to right.
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  // The span must hold exactly width * height pixels, or nothing changes.
  void SetPixels(std::span<const Color> colors);
  void SetPixels32(std::span<const Color32> colors);

  // The level-0 bytes in the texture's own format, for fast writes; empty
  // when the texture is not readable.
  std::span<std::uint8_t> GetRawTextureData();
  std::span<const std::uint8_t> GetRawTextureData() const;

  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // New size (and format); the pixels start at zero. False, and no change,
  // for an invalid size.
  bool Reinitialize(int width, int height);
  bool Reinitialize(int width, int height, TextureFormat format, bool hasMipMap = false);

  // Decodes PNG or JPEG (anything stb_image reads) into RGBA32 at the
  // picture's size, row 0 at the bottom, and applies it. On failure logs an
  // error naming the texture and leaves it unchanged.
  bool LoadImage(std::span<const std::uint8_t> data, bool markNonReadable = false);
  // As LoadImage, but the failure is handed back in error instead of logged.
  // A picture wider or taller than maxSide is refused from its header, before
  // any pixel is decoded.
  bool TryLoadImage(std::span<const std::uint8_t> data, std::string& error, bool markNonReadable = false,
                    int maxSide = kMaxSize);
  // RGBA PNG with the top row first, as image files are; empty (and an error
  // logged) when the texture is not readable.
  std::vector<std::uint8_t> EncodeToPNG() const;

  // For renderers: the level-0 bytes, also once the texture is no longer readable.
  std::span<const std::uint8_t> UploadData() const { return data_; }

 private:
  static bool ValidSize(int width, int height);
  bool CheckReadable(const char* operation) const;
  std::size_t Offset(int x, int y) const;
  Color ReadAt(std::size_t offset) const;
  void WriteAt(std::size_t offset, Color color);
  Color32 Read32At(std::size_t offset) const;
  void Write32At(std::size_t offset, Color32 color);
  void Resize(int width, int height, TextureFormat format, bool mipChain);

  int width_ = 1;
  int height_ = 1;
  TextureFormat format_ = TextureFormat::RGBA32;
  int mipmapCount_ = 1;
  bool readable_ = true;
  std::uint64_t version_ = 1;
  std::vector<std::uint8_t> data_;
};

}  // namespace engine
