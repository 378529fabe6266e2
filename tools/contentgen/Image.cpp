/*
 * Turns signed distance shapes into pixels and saves them as 8-bit PNG. A shape is evaluated at
 * pixel centres in the [-1, 1] square, Coverage turns the distance into an edge weight, and Over
 * blends the colour in with it. SampleSdf and CoverageOf do the first two steps into arrays that
 * DrawCoverage can composite later. The noise at the end touches no image and depends only on its
 * arguments, so equal seeds repeat equal patterns.
 */
#include "tools/contentgen/Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace contentgen {

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

V2 Image::Point(int x, int y) const {
  return {(static_cast<float>(x) + 0.5f) / static_cast<float>(width_) * 2.0f - 1.0f,
          (static_cast<float>(y) + 0.5f) / static_cast<float>(height_) * 2.0f - 1.0f};
}

// Dividing by outA keeps the colour straight: white at alpha 0.5 over an empty pixel gives (1 *
// 0.5 + 0) / 0.5 = 1, still white, with alpha 0.5.
void Over(Rgba& dst, Rgba src, float alpha) {
  const float a = src.a * alpha;
  const float outA = a + dst.a * (1.0f - a);
  if (outA <= 0.0f) {
    dst = {};
    return;
  }
  // The three colours read the old dst.a, so the alpha has to be stored last.
  dst.r = (src.r * a + dst.r * dst.a * (1.0f - a)) / outA;
  dst.g = (src.g * a + dst.g * dst.a * (1.0f - a)) / outA;
  dst.b = (src.b * a + dst.b * dst.a * (1.0f - a)) / outA;
  dst.a = outA;
}

void Image::Draw(const Sdf& shape, Rgba color) {
  const float px = PixelSize();
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float c = Coverage(shape(Point(x, y)), px);
      // Skipping zero coverage is more than a shortcut: Over would reset a fully transparent pixel
      // to black and lose the fill colour given to the constructor.
      if (c > 0.0f) Over(At(x, y), color, c);
    }
}

void Image::DrawCoverage(const std::vector<float>& coverage, Rgba color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float c = coverage[static_cast<std::size_t>(y) * width_ + x];
      if (c > 0.0f) Over(At(x, y), color, c);
    }
}

bool Image::WritePng(const std::filesystem::path& path) const {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width_) * height_ * 4);
  auto toByte = [](float v) { return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (int y = 0; y < height_; ++y) {
    const int fileRow = height_ - 1 - y;  // files store the top row first
    for (int x = 0; x < width_; ++x) {
      const Rgba& p = At(x, y);
      std::uint8_t* out = &bytes[(static_cast<std::size_t>(fileRow) * width_ + x) * 4];
      out[0] = toByte(p.r);
      out[1] = toByte(p.g);
      out[2] = toByte(p.b);
      out[3] = toByte(p.a);
    }
  }
  std::error_code ignored;  // a folder another thread made meanwhile is fine
  std::filesystem::create_directories(path.parent_path(), ignored);
  // An error ignored above still surfaces here, because without the folder the file cannot be
  // opened and the result is 0.
  return stbi_write_png(path.string().c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

// On the edge (d = 0) this gives 0.5; half a pixel inside gives 1, half a pixel outside 0.
float Coverage(float d, float px) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); }

std::vector<float> SampleSdf(const Sdf& shape, int size) {
  std::vector<float> d(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const V2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f,
                 (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f};
      d[static_cast<std::size_t>(y) * size + x] = shape(p);
    }
  return d;
}

std::vector<float> CoverageOf(const std::vector<float>& distances, int size) {
  std::vector<float> c(distances.size());
  // The same pixel side as Image::PixelSize for a picture of this width, so edges come out as Draw
  // makes them.
  const float px = 2.0f / static_cast<float>(size);
  for (std::size_t i = 0; i < distances.size(); ++i) c[i] = Coverage(distances[i], px);
  return c;
}

namespace {
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}
float Lattice(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  // 24 bits fit a float exactly, so the largest value divides to exactly 1.
  return static_cast<float>(Hash(x, y, seed) & 0xffffffu) / static_cast<float>(0xffffffu);
}
}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed) {
  // Floor, not truncation, keeps cells even below zero: -0.25 lies in cell -1 at 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  const float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fbm(float x, float y, std::uint32_t seed, int octaves) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave has its own seed, so the layers do not repeat one lattice at different scales.
    sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 7919u) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
  }
  // Three octaves weigh 1 + 0.5 + 0.25 = 1.75 in total; octaves must be at least 1, or this
  // divides zero by zero.
  return sum / total;
}

}  // namespace contentgen
