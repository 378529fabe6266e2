#pragma once
// The pixel formats and sampling modes of textures.

#include <cstdint>

namespace engine {

// Bytes per pixel: RGBA32 4, RGB24 3, R8 1, Alpha8 1, RFloat 4 (one float).
enum class TextureFormat : std::uint8_t { RGBA32, RGB24, R8, Alpha8, RFloat };

enum class FilterMode : std::uint8_t { Point, Bilinear, Trilinear };

// How coordinates outside the texture are brought back in.
enum class TextureWrapMode : std::uint8_t { Repeat, Clamp };

constexpr int BytesPerPixel(TextureFormat format) {
  switch (format) {
    case TextureFormat::RGB24: return 3;
    case TextureFormat::R8:
    case TextureFormat::Alpha8: return 1;
    case TextureFormat::RGBA32:
    case TextureFormat::RFloat: break;
  }
  return 4;
}

}  // namespace engine
