#include "tools/contentgen/GameArtContent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/contentgen/ArtKit.h"
#include "tools/contentgen/Image.h"

namespace contentgen {

namespace {

// Light comes from the top left, as on every other picture of the game.
float LitFromTopLeft(V2 p) { return std::clamp(0.5f + 0.5f * (-0.55f * p.x + 0.83f * p.y), 0.0f, 1.0f); }

Image Coin() {
  Image image(kCoinSize, kCoinSize);
  const V2 o{0, 0};
  const Rgba outline = Hex(0xA8620F), rimLight = Hex(0xFFDE6A), rimDark = Hex(0xE0961C);
  const Rgba faceLight = Hex(0xFFD54D), faceDark = Hex(0xF2A928);

  // A soft contact shadow keeps the coin off light panels.
  Fill(image, Circle({0.03f, -0.05f}, 0.95f), [](V2) { return Hex(0x7A4A10, 0.18f); });
  Fill(image, Circle(o, 0.93f), [&](V2) { return outline; });
  Fill(image, Circle(o, 0.87f), [&](V2 p) { return Mix(rimDark, rimLight, LitFromTopLeft(p)); });
  // The face sits lower than the rim: its edge is dark on the lit side, light on the other.
  Fill(image, Circle(o, 0.7f), [&](V2 p) { return Mix(rimLight, Hex(0xC9801A), LitFromTopLeft(p)); });
  Fill(image, Circle({0.012f, -0.016f}, 0.66f),
       [&](V2 p) { return Mix(faceDark, faceLight, LitFromTopLeft(p * 1.2f)); });

  // A raised star: a dark edge below right, a light edge above left, the top between.
  const Sdf star = Star({0, -0.02f}, 0.42f, 0.19f, 5, 0.04f);
  Fill(image, Translate(star, {0.028f, -0.034f}), [](V2) { return Hex(0xC27A14); });
  Fill(image, Translate(star, {-0.02f, 0.024f}), [](V2) { return Hex(0xFFF0B3); });
  Fill(image, star, [&](V2 p) { return Mix(Hex(0xF6B231), Hex(0xFFD04A), LitFromTopLeft(p)); });

  // Highlights: a glint along the rim at the top left and a small sparkle.
  const Sdf glint = Intersect({Ring(o, 0.79f, 0.035f), HalfPlane({-0.1f, 0.25f}, {0.55f, -0.83f})});
  Fill(image, glint, [](V2) { return Rgba{1, 1, 1, 0.75f}; });
  Fill(image, Ellipse({-0.3f, 0.38f}, {0.2f, 0.09f}), [](V2) { return Rgba{1, 1, 1, 0.22f}; });
  Fill(image, Star({0.52f, 0.5f}, 0.14f, 0.035f, 4, 0.01f), [](V2) { return Rgba{1, 1, 1, 0.9f}; });
  return image;
}

Image SpinHighlight() {
  constexpr int kRays = 16;
  Image image(kSpinHighlightSize, kSpinHighlightSize);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const V2 p = image.Point(x, y);
      const float r = Length(p);
      if (r >= 1.0f) continue;
      const float angle = std::atan2(p.y, p.x);
      // A soft round core and a wider halo, both gone well before the edge.
      const float core = std::exp(-r * r / 0.06f);
      const float halo = std::pow(1.0f - Smoothstep(0.0f, 0.92f, r), 2.0f) * 0.55f;
      // Rays of two lengths, alternating, sharp in the middle and soft at the sides.
      const float wave = 0.5f + 0.5f * std::cos(angle * kRays * 0.5f);
      const int ray = static_cast<int>(
          std::floor((angle + std::numbers::pi_v<float>) / (2.0f * std::numbers::pi_v<float>)*kRays + 0.5f));
      const float reach = (ray % 2 == 0) ? 0.98f : 0.72f;
      const float rays = std::pow(wave, 6.0f) * (1.0f - Smoothstep(0.15f, reach, r)) * Smoothstep(0.04f, 0.2f, r);
      const float alpha =
          std::clamp(std::max({core, halo, rays * 0.75f}), 0.0f, 1.0f) * (1.0f - Smoothstep(0.95f, 1.0f, r));
      image.At(x, y) = {1, 1, 1, alpha};
    }
  return image;
}

}  // namespace

bool WriteGameArtContent(const std::filesystem::path& root) {
  return Coin().WritePng(root / "Game" / "coin.png") && SpinHighlight().WritePng(root / "Game" / "spin_highlight.png");
}

}  // namespace contentgen
