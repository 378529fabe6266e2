#include "tools/contentgen/FloorContent.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tools/contentgen/ArtKit.h"
#include "tools/contentgen/Image.h"

namespace contentgen {

namespace {

constexpr int kSize = kFloorSize;

// Pixel centres in pixels; patterns repeat with periods that divide kSize.
using PixelShader = std::function<Rgba(float x, float y)>;

Image Render(const PixelShader& shader) {
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) image.At(x, y) = shader(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
  return image;
}

float Fract(float v) { return v - std::floor(v); }

// Coverage of a shape at a distance measured in pixels.
float Cover(float distancePixels) { return std::clamp(0.5f - distancePixels, 0.0f, 1.0f); }

// The point relative to the nearest node of a grid of the given spacing,
// every other row shifted by half a cell.
V2 Staggered(float x, float y, float spacing) {
  const float row = std::floor(y / spacing);
  const float shift = std::fmod(row, 2.0f) == 0.0f ? 0.0f : spacing * 0.5f;
  const float cx = (std::floor((x - shift) / spacing) + 0.5f) * spacing + shift;
  const float cy = (row + 0.5f) * spacing;
  return {x - cx, y - cy};
}

// Mint with soft polka dots and small sparkles between them.
Rgba MintDots(float x, float y) {
  const Rgba base = Hex(0x86DCC3), dot = Hex(0xA3E8D4), speck = Hex(0xC4F2E4);
  const V2 d = Staggered(x, y, 64);
  Rgba c = Mix(base, dot, Cover(Length(d) - 13.0f));
  const V2 s = Staggered(x + 32, y + 32, 64);
  return Mix(c, speck, Cover(Length(s) - 3.5f) * 0.8f);
}

// Sky blue in two tones of checks, a white plus where four checks meet. The
// checks are offset by half a check so that the tile's edges run through
// their middles.
Rgba SkyChecks(float x, float y) {
  const Rgba base = Hex(0x8CCDF0), light = Hex(0x9FD7F4), cross = Hex(0xE6F6FD);
  const int cx = static_cast<int>(std::floor((x + 32) / 64)), cy = static_cast<int>(std::floor((y + 32) / 64));
  Rgba c = ((cx + cy) % 2 == 0) ? base : light;
  // Every other corner carries the plus, so the board does not read as a grid.
  const float gx = std::round((x - 32) / 128) * 128 + 32, gy = std::round((y - 32) / 128) * 128 + 32;
  const V2 p{std::fabs(x - gx), std::fabs(y - gy)};
  const float arm = std::min(std::max(p.x - 9.0f, p.y - 2.2f), std::max(p.x - 2.2f, p.y - 9.0f));
  return Mix(c, cross, Cover(arm) * 0.75f);
}

// Peach with light diagonal stripes and a row of dots between them.
Rgba PeachStripes(float x, float y) {
  const Rgba base = Hex(0xFFB48E), stripe = Hex(0xFFC6A8), dot = Hex(0xFFDCC8);
  const float period = 64;
  const float t = Fract((x + y) / period) * period;  // along the stripes' normal, in pixels * sqrt 2
  const float across = std::fabs(t - period * 0.5f) / std::numbers::sqrt2_v<float>;
  Rgba c = Mix(base, stripe, Cover(across - 9.0f));
  // Dots sit on the gaps, every 64 px along them.
  const float u = Fract((x - y) / period) * period;
  const float along = std::fabs(u - period * 0.5f) / std::numbers::sqrt2_v<float>;
  const float gap = std::min(t, period - t) / std::numbers::sqrt2_v<float>;
  return Mix(c, dot, Cover(std::hypot(along, gap) - 4.0f) * 0.9f);
}

// Lemon with small light stars on a staggered grid.
Rgba LemonStars(float x, float y) {
  const Rgba base = Hex(0xFFD971), star = Hex(0xFFE9A6), speck = Hex(0xFFF1C6);
  static const Sdf shape = Star({0, 0}, 1.0f, 0.45f, 5, 0.08f);
  const V2 d = Staggered(x, y, 128);  // four across the tile
  const float size = 17.0f;
  Rgba c = Mix(base, star, Cover(shape(d * (1.0f / size)) * size));
  const V2 s = Staggered(x + 64, y + 64, 128);
  return Mix(c, speck, Cover(Length(s) - 4.0f) * 0.8f);
}

struct PlankLook {
  Rgba base;           // the middle tone of a plank
  Rgba late;           // the grain lines
  Rgba gap;            // the joints
  float toneSpread;    // how far planks differ in tone
  float grainDensity;  // grain lines across one plank
  std::uint32_t seed;
};

constexpr int kPlankHeight = 64;   // eight rows a tile
constexpr int kPlankLength = 256;  // two planks a row, joints staggered
constexpr int kJoint = 2;

// Planks along x; each row's joints shifted by a hashed odd multiple of 16
// px. Rows start half a plank above the tile's bottom, so no joint lies on
// the tile's edges, where a seam would hide among them.
Rgba Plank(const PlankLook& look, float x, float y) {
  const int px = static_cast<int>(x), py = (static_cast<int>(y) + kPlankHeight / 2) % kSize;
  const int row = py / kPlankHeight;
  const int inRow = py % kPlankHeight;
  const int shift = 16 + static_cast<int>(Hash3(static_cast<std::uint32_t>(row), look.seed, 1) % 16u) * 32;
  const int along = ((px - shift) % kSize + kSize) % kSize;
  const int plank = along / kPlankLength;
  const int inPlank = along % kPlankLength;
  if (inRow < kJoint || inPlank < kJoint) return look.gap;

  const auto id = static_cast<std::uint32_t>(row * 4 + plank);
  const float tone = 1.0f + (Hash01(id, look.seed, 2) - 0.5f) * look.toneSpread;
  const float v = (static_cast<float>(inRow - kJoint) + 0.5f) / static_cast<float>(kPlankHeight - kJoint);

  // Grain: lines running along the plank, bent by noise that repeats over the tile in x.
  const float warp =
      PeriodicFbm(x / kSize * 6.0f, v * 1.5f + static_cast<float>(id) * 3.1f, 6, 1 << 20, look.seed + id, 3) - 0.5f;
  const float lines = v * look.grainDensity + warp * 2.4f + Hash01(id, look.seed, 3) * 10.0f;
  const float phase = Fract(lines);
  const float grain = Smoothstep(0.62f, 0.82f, phase) * (1.0f - Smoothstep(0.86f, 1.0f, phase));
  // Fine streaks and a soft light band give the plank depth without noise everywhere.
  const float streak =
      PeriodicFbm(x / kSize * 48.0f, v * 10.0f + static_cast<float>(id) * 7.0f, 48, 1 << 20, look.seed * 3 + id, 2);
  Rgba c = Shade(look.base, tone * (0.96f + 0.08f * streak));
  c = Mix(c, look.late, grain * 0.55f);

  // A knot in some planks: rings around a point, wrapped across the tile.
  if (Hash01(id, look.seed, 4) < 0.35f) {
    const float kx = std::fmod(
        static_cast<float>(shift + plank * kPlankLength) + (0.2f + 0.6f * Hash01(id, look.seed, 5)) * kPlankLength,
        static_cast<float>(kSize));
    float dx = std::fabs(x - kx);
    dx = std::min(dx, kSize - dx);
    const float dy = (v - (0.3f + 0.4f * Hash01(id, look.seed, 6))) * (kPlankHeight - kJoint);
    const float r = std::hypot(dx / 2.2f, dy);
    const float core = 1.0f - Smoothstep(3.0f, 6.0f, r);
    const float rings = (1.0f - Smoothstep(6.0f, 16.0f, r)) * (0.5f + 0.5f * std::cos(r * 1.3f));
    c = Mix(c, look.late, std::max(core * 0.85f, rings * 0.35f));
  }

  // Bevels: the edge by the joint above catches light, the one below sits in shade.
  const float bevel = 1.0f + 0.07f * Smoothstep(0.9f, 1.0f, v) - 0.1f * (1.0f - Smoothstep(0.0f, 0.08f, v));
  const float ends = 1.0f - 0.06f * (1.0f - Smoothstep(0.0f, 6.0f, static_cast<float>(inPlank - kJoint)));
  return Shade(c, bevel * ends);
}

const PlankLook kWoodLooks[kWoodFloors] = {
    // Light oak.
    {Hex(0xD8B283), Hex(0xB88B5C), Hex(0x6E4A2E), 0.12f, 7.0f, 101},
    // Honey pine.
    {Hex(0xD29A5E), Hex(0xAE7440), Hex(0x643F22), 0.14f, 6.0f, 202},
    // Warm walnut, still far from black.
    {Hex(0xA8744A), Hex(0x84552F), Hex(0x4A2D19), 0.14f, 8.0f, 303},
    // Whitewashed ash.
    {Hex(0xDCCDB5), Hex(0xBFAA8B), Hex(0x8A7660), 0.08f, 7.0f, 404},
};

bool Write(const std::filesystem::path& root, const std::string& look, int index, const Image& image) {
  return image.WritePng(root / "Floors" / look / ("floor_" + std::to_string(index) + ".png"));
}

}  // namespace

bool WriteFloorContent(const std::filesystem::path& root) {
  const PixelShader cartoon[kCartoonFloors] = {MintDots, SkyChecks, PeachStripes, LemonStars};
  for (int i = 0; i < kCartoonFloors; ++i)
    if (!Write(root, "A", i, Render(cartoon[i]))) return false;
  for (int i = 0; i < kWoodFloors; ++i) {
    const PlankLook& look = kWoodLooks[i];
    if (!Write(root, "B", i, Render([&look](float x, float y) { return Plank(look, x, y); }))) return false;
  }
  return true;
}

}  // namespace contentgen
