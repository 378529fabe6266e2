#include "tools/contentgen/WoodContent.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <numbers>
#include <string>

#include "tools/contentgen/Image.h"

namespace contentgen {

namespace {

constexpr int kSize = 512;

Sdf Shield() {
  // A flat top with rounded corners over a pointed arch: the lower edge is
  // the lens of two circles that meet in a point at the bottom.
  const Sdf top = Box({0, 0.42f}, {0.84f, 0.46f}, 0.14f);
  const Sdf lens =
      Intersect({Circle({-0.16f, 0.05f}, 1.0f), Circle({0.16f, 0.05f}, 1.0f), HalfPlane({0, 0.2f}, {0, 1})});
  return Union({top, lens});
}

Sdf Egg() {
  // Wider below than above: the half width shrinks with height.
  return Implicit([](V2 p) {
    const float b = 0.93f;
    const float a = 0.74f * (1.0f - 0.14f * p.y / b);
    return (p.x * p.x) / (a * a) + (p.y * p.y) / (b * b) - 1.0f;
  });
}

}  // namespace

std::vector<WoodShape> WoodShapes() {
  return {
      {"rounded_square", Box({0, 0}, {0.88f, 0.88f}, 0.26f)},
      {"circle", Circle({0, 0}, 0.9f)},
      {"shield", Shield()},
      {"rounded_hexagon", RegularPolygon({0, 0}, 0.96f, 6, 0.12f, std::numbers::pi_v<float> / 6)},
      {"egg", Egg()},
      {"plank", Capsule({-0.28f, 0}, {0.28f, 0}, 0.68f)},
  };
}

namespace {

bool WriteShape(const std::filesystem::path& root, const WoodShape& shape) {
  Image image(kSize, kSize, {0, 0, 0, 1});
  image.Draw(shape.shape, {1, 1, 1, 1});
  return image.WritePng(root / "Wood" / "Shapes" / (shape.id + ".png"));
}

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

struct WoodLook {
  Rgba light, mid, ring;
  V2 centre;          // the tree's heart, in texture units (may lie outside)
  float ringDensity;  // rings per texture unit
  std::uint32_t seed;
};

// Light honey wood: annual rings around a heart off the picture, warped by
// noise, with fine grain lines along the rings' run (v).
bool WriteWood(const std::filesystem::path& path, const WoodLook& look) {
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
      const float warp = Fbm(u * 3.0f, v * 3.0f, look.seed, 4) - 0.5f;
      const V2 d{(u - look.centre.x) * 1.0f, (v - look.centre.y) * 0.35f};
      const float rings = Length(d) * look.ringDensity + warp * 1.3f;
      const float phase = rings - std::floor(rings);
      // Late wood: a narrow dark band at the end of each year.
      const float late = Smooth(0.72f, 0.9f, phase) * (1.0f - Smooth(0.93f, 1.0f, phase));
      const float grain = Fbm(u * 90.0f + warp * 6.0f, v * 3.0f, look.seed + 17u, 3);
      const float fine = Smooth(0.62f, 0.8f, grain) * 0.35f;
      const float tone = Fbm(u * 1.5f, v * 1.5f, look.seed + 31u, 3);
      Rgba c = Mix(look.mid, look.light, tone);
      c = Mix(c, look.ring, std::clamp(late * 0.85f + fine, 0.0f, 1.0f));
      c.a = 1;
      image.At(x, y) = c;
    }
  return image.WritePng(path);
}

struct BarkLook {
  Rgba dark, mid, light, crevice;
  float furrows;  // furrows across the picture
  std::uint32_t seed;
};

// Dark bark: ridged plates stretched along the trunk (v), deep darker
// furrows between them, a rough fine grain on the plates.
bool WriteBark(const std::filesystem::path& path, const BarkLook& look) {
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
      const float warp = Fbm(u * 4.0f, v * 2.0f, look.seed, 4) - 0.5f;
      const float across = u * look.furrows + warp * 2.5f;
      const float ridge = std::abs(std::sin(across * std::numbers::pi_v<float>));
      const float breakUp = Fbm(u * look.furrows * 0.8f, v * 6.0f, look.seed + 5u, 4);
      const float furrow = 1.0f - Smooth(0.05f, 0.45f, ridge * (0.6f + 0.8f * breakUp));
      const float rough = Fbm(u * 40.0f, v * 9.0f, look.seed + 11u, 3);
      Rgba c = Mix(look.dark, look.mid, Smooth(0.3f, 0.8f, breakUp));
      c = Mix(c, look.light, Smooth(0.7f, 0.95f, rough) * 0.5f);
      c = Mix(c, look.crevice, std::clamp(furrow * 0.95f + (1.0f - rough) * 0.15f, 0.0f, 1.0f));
      c.a = 1;
      image.At(x, y) = c;
    }
  return image.WritePng(path);
}

}  // namespace

bool WriteWoodContent(const std::filesystem::path& root) {
  // Each picture on a thread of its own; every one depends only on its own
  // parameters, so the bytes are the same whatever the order.
  std::vector<std::future<bool>> done;
  auto launch = [&done](auto job) { done.push_back(std::async(std::launch::async, std::move(job))); };
  for (const WoodShape& shape : WoodShapes()) launch([&root, shape] { return WriteShape(root, shape); });

  const std::vector<WoodLook> woods = {
      {{0.95f, 0.84f, 0.64f, 1}, {0.88f, 0.72f, 0.49f, 1}, {0.70f, 0.50f, 0.29f, 1}, {-0.35f, 0.45f}, 7.0f, 101u},
      {{0.96f, 0.87f, 0.70f, 1}, {0.90f, 0.77f, 0.56f, 1}, {0.74f, 0.56f, 0.35f, 1}, {0.5f, -0.6f}, 5.5f, 202u},
      {{0.93f, 0.79f, 0.56f, 1}, {0.85f, 0.66f, 0.42f, 1}, {0.66f, 0.45f, 0.25f, 1}, {1.4f, 0.3f}, 8.5f, 303u},
      {{0.97f, 0.90f, 0.76f, 1}, {0.91f, 0.80f, 0.62f, 1}, {0.77f, 0.61f, 0.41f, 1}, {-0.6f, -0.2f}, 6.2f, 404u},
  };
  const std::vector<WoodLook> specialWoods = {
      {{0.94f, 0.76f, 0.55f, 1}, {0.84f, 0.60f, 0.38f, 1}, {0.62f, 0.38f, 0.22f, 1}, {0.5f, 1.5f}, 9.0f, 505u},
      {{0.97f, 0.88f, 0.68f, 1}, {0.90f, 0.74f, 0.50f, 1}, {0.72f, 0.52f, 0.30f, 1}, {-0.8f, 0.5f}, 11.0f, 606u},
  };
  const std::vector<BarkLook> barks = {
      {{0.25f, 0.16f, 0.10f, 1},
       {0.36f, 0.24f, 0.15f, 1},
       {0.48f, 0.35f, 0.24f, 1},
       {0.09f, 0.05f, 0.03f, 1},
       9.0f,
       11u},
      {{0.22f, 0.15f, 0.10f, 1},
       {0.33f, 0.23f, 0.16f, 1},
       {0.45f, 0.36f, 0.27f, 1},
       {0.08f, 0.05f, 0.04f, 1},
       13.0f,
       22u},
      {{0.28f, 0.18f, 0.11f, 1},
       {0.40f, 0.27f, 0.16f, 1},
       {0.52f, 0.38f, 0.25f, 1},
       {0.11f, 0.06f, 0.03f, 1},
       7.0f,
       33u},
  };
  const std::vector<BarkLook> specialBarks = {
      {{0.20f, 0.13f, 0.10f, 1},
       {0.31f, 0.20f, 0.15f, 1},
       {0.44f, 0.30f, 0.22f, 1},
       {0.07f, 0.04f, 0.03f, 1},
       11.0f,
       44u},
      {{0.26f, 0.17f, 0.09f, 1},
       {0.38f, 0.26f, 0.13f, 1},
       {0.55f, 0.40f, 0.22f, 1},
       {0.10f, 0.06f, 0.02f, 1},
       15.0f,
       55u},
  };

  auto file = [](const char* prefix, std::size_t i) { return std::string(prefix) + std::to_string(i) + ".png"; };
  for (std::size_t i = 0; i < woods.size(); ++i)
    launch([path = root / "Wood" / "Wood" / file("wood_", i), look = woods[i]] { return WriteWood(path, look); });
  for (std::size_t i = 0; i < specialWoods.size(); ++i)
    launch([path = root / "Wood" / "Wood" / file("special_wood_", i), look = specialWoods[i]] {
      return WriteWood(path, look);
    });
  for (std::size_t i = 0; i < barks.size(); ++i)
    launch([path = root / "Wood" / "Bark" / file("bark_", i), look = barks[i]] { return WriteBark(path, look); });
  for (std::size_t i = 0; i < specialBarks.size(); ++i)
    launch([path = root / "Wood" / "Bark" / file("special_bark_", i), look = specialBarks[i]] {
      return WriteBark(path, look);
    });
  bool ok = true;
  for (std::future<bool>& result : done) ok = result.get() && ok;
  return ok;
}

}  // namespace contentgen
