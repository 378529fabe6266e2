#pragma once
// A float RGBA picture with row 0 at the bottom (the engine's texture
// order), drawing by signed distance with anti-aliased edges, value noise,
// and PNG output (written top row first, as image files are).

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/contentgen/Sdf.h"

namespace contentgen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// Lays src, weighted by alpha (its coverage), over dst ("over" compositing
// with straight alpha).
void Over(Rgba& dst, Rgba src, float alpha);

Rgba Mix(Rgba a, Rgba b, float t);

class Image {
 public:
  Image(int width, int height, Rgba fill = {});
  int width() const { return width_; }
  int height() const { return height_; }
  Rgba& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgba& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  // The centre of pixel (x, y) in the square [-1, 1]^2, y up.
  V2 Point(int x, int y) const;
  // The side of one pixel in those units.
  float PixelSize() const { return 2.0f / static_cast<float>(width_); }

  // Composites colour over the picture where the shape covers it.
  void Draw(const Sdf& shape, Rgba color);
  // Composites colour with alpha scaled by coverage(x, y) in [0, 1].
  void DrawCoverage(const std::vector<float>& coverage, Rgba color);
  // Writes an RGBA PNG; false when the file cannot be written.
  bool WritePng(const std::filesystem::path& path) const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// Coverage of a pixel of side px by the shape at signed distance d: a one
// pixel ramp across the edge.
float Coverage(float d, float px);

// Distances of the shape at every pixel centre of a size x size picture.
std::vector<float> SampleSdf(const Sdf& shape, int size);
// Their coverages.
std::vector<float> CoverageOf(const std::vector<float>& distances, int size);

// Value noise in [0, 1] on an integer lattice hashed with seed, smoothly
// interpolated; and a sum of octaves of it (each twice the frequency, half
// the weight), normalised to [0, 1].
float ValueNoise(float x, float y, std::uint32_t seed);
float Fbm(float x, float y, std::uint32_t seed, int octaves);

}  // namespace contentgen
