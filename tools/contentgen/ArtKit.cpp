/*
 * Paints shapes into an image and makes repeating noise, both from small pure functions that keep
 * no state. Fill walks the pixels, turns a shape's signed distance into coverage and composites a
 * colour that the caller computes for each point. The noise goes from integer hash to lattice
 * value to smooth blend to summed octaves, so equal arguments and seed give the same picture
 * again.
 */
#include "tools/contentgen/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

Rgba Hex(std::uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xffu) / 255.0f, static_cast<float>((rgb >> 8) & 0xffu) / 255.0f,
          static_cast<float>(rgb & 0xffu) / 255.0f, alpha};
}

Rgba Shade(Rgba c, float k) {
  if (k <= 1.0f) return {c.r * k, c.g * k, c.b * k, c.a};
  // The part of k above 1 is the share of white, capped at 1: k = 1.12 takes a channel of 0.5 to
  // 0.56, and k of 2 or more gives white. Alpha is kept.
  const float t = std::min(k - 1.0f, 1.0f);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

float Smoothstep(float e0, float e1, float x) {
  // The edges must differ, since their distance is the divisor.
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

void Fill(Image& image, const Sdf& shape, const std::function<Rgba(V2)>& colorAt) {
  const float px = image.PixelSize();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const V2 p = image.Point(x, y);
      const float c = Coverage(shape(p), px);
      // Points outside the shape never reach colorAt.
      if (c <= 0.0f) continue;
      Over(image.At(x, y), colorAt(p), c);
    }
}

std::uint32_t Hash3(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ c * 0xcb1ab31fu ^ 0x9e3779b9u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

float Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // 24 bits fit a float exactly, so both 0 and 1 can come out.
  return static_cast<float>(Hash3(a, b, c) & 0xffffffu) / static_cast<float>(0xffffffu);
}

namespace {
int Wrap(int i, int period) {
  // The remainder takes the sign of i in C++: with period 4, -1 gives -1 and is lifted to 3.
  const int m = i % period;
  return m < 0 ? m + period : m;
}
float Lattice(int x, int y, int px, int py, std::uint32_t seed) {
  return Hash01(static_cast<std::uint32_t>(Wrap(x, px)), static_cast<std::uint32_t>(Wrap(y, py)), seed);
}
}  // namespace

float PeriodicNoise(float x, float y, int periodX, int periodY, std::uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = x - fx, ty = y - fy;
  // Eased weights have zero slope at the cell borders, which hides the lattice lines.
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = Lattice(ix, iy, periodX, periodY, seed), b = Lattice(ix + 1, iy, periodX, periodY, seed);
  const float c = Lattice(ix, iy + 1, periodX, periodY, seed), d = Lattice(ix + 1, iy + 1, periodX, periodY, seed);
  const float bottom = a + (b - a) * sx, top = c + (d - c) * sx;
  return bottom + (top - bottom) * sy;
}

float PeriodicFbm(float x, float y, int periodX, int periodY, std::uint32_t seed, int octaves) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed, so the layers don't repeat one pattern at different scales.
    sum += PeriodicNoise(x, y, periodX, periodY, seed + static_cast<std::uint32_t>(i) * 7919u) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
    periodX *= 2;
    periodY *= 2;
  }
  // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the result in [0, 1]. At
  // least one octave is needed.
  return sum / total;
}

}  // namespace contentgen
