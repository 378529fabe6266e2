#pragma once
// Drawing helpers shared by the game's pictures (floors, coin, highlight,
// customer portraits): colours from hex, shading by a colour function under a
// shape's coverage, smoothstep, and value noise that repeats over a period so
// that textures tile without seams.

#include <cstdint>
#include <functional>

#include "tools/contentgen/Image.h"

namespace contentgen {

// 0xRRGGBB as an opaque colour.
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
// The colour scaled toward black (k < 1) or mixed toward white (k > 1, by k - 1).
Rgba Shade(Rgba c, float k);
float Smoothstep(float e0, float e1, float x);

// Composites colorAt(p) over the picture where the shape covers it.
void Fill(Image& image, const Sdf& shape, const std::function<Rgba(V2)>& colorAt);

// Value noise in [0, 1] on a lattice that wraps every (periodX, periodY)
// cells, so noise(x + periodX, y) == noise(x, y); and octaves of it (each
// twice the frequency and period), normalised to [0, 1].
float PeriodicNoise(float x, float y, int periodX, int periodY, std::uint32_t seed);
float PeriodicFbm(float x, float y, int periodX, int periodY, std::uint32_t seed, int octaves);

// A well-mixed 32-bit hash of a few integers.
std::uint32_t Hash3(std::uint32_t a, std::uint32_t b, std::uint32_t c);
// Its value in [0, 1].
float Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c);

}  // namespace contentgen
