// The painter's strokes against the routine it had before its stroke loops
// were tightened: ReferencePainter below is that routine, kept as it was,
// working on its own three byte buffers. Both paint the same recorded
// strokes (decal layers and the glossy one, many radii, centres inside, on
// and beyond the borders, soft and hard mask edges, odd texture sizes and
// boxes) and every byte of the three textures must match after each stroke.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"
#include "tests/workpiece/products/ProductTextures.h"
#include "workpiece/painting/PaintDecalData.h"
#include "workpiece/painting/WoodPainter.h"

namespace {

using engine::Bounds;
using engine::Color;
using engine::Vector3;
using WoodPainting::WoodPainter;

// ---- The previous stroke routine, unchanged ---------------------------------

inline std::uint8_t ToByte(float value) {
  // Written as comparisons so that NaN, for which both are false at first, becomes 0 before the
  // cast.
  value = value > 0.0f ? value : 0.0f;
  value = value < 1.0f ? value : 1.0f;
  // The cast truncates, so 0.5 gives 127 and not 128. A last-bit change in the float maths before
  // it can therefore move a byte by one.
  return static_cast<std::uint8_t>(value * 255.0f);
}

// Bytes are scaled by this product and not divided by 255, as the two can differ in the last bit.
constexpr float kInv255 = 1.0f / 255.0f;

// Gives the floor of the root, so 10 gives 3. The double result may be off by one for large
// values, and the two loops correct it in either direction. The value must not be negative, which
// RowSpan ensures by leaving early.
inline std::int64_t IntSqrt(std::int64_t value) {
  auto d = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
  while (d * d > value) --d;
  while ((d + 1) * (d + 1) <= value) ++d;
  return d;
}

// Finds the inclusive run of cells in one row that lie in the disc, cut to x0..x1. With r = 5 and
// dy = 3, 25 - 9 = 16 gives a half width of 4, so cx - 4 to cx + 4. Each cell in the run has q <=
// r2, which keeps the lookup in the weight table within bounds. An empty run comes back as first >
// last.
inline void RowSpan(std::int64_t dy2, std::int64_t r2, std::int64_t cx, int x0, int x1, int& first, int& last) {
  if (dy2 > r2) {
    first = 1;
    last = 0;
    return;
  }
  const std::int64_t half = IntSqrt(r2 - dy2);
  first = static_cast<int>(std::max<std::int64_t>(x0, cx - half));
  last = static_cast<int>(std::min<std::int64_t>(x1, cx + half));
}

// At t >= 1 it returns b itself, because a + (b - a) can round to a neighbouring value.
inline float Mix(float a, float b, float t) { return t >= 1.0f ? b : a + (b - a) * t; }

// The colour moves by the ratio of the stroke's alpha to the alpha already there, and m then
// scales the whole change. With a0 = 0.8, a = 0.4 and m = 0.5 the colour goes a quarter of the
// way, while the alpha stays 0.8 because it only rises. On a clear pixel t is 1, which avoids
// dividing by zero and means that even a stroke of zero alpha writes its colour.
inline void BlendPixel(std::uint8_t* p, float r, float g, float b, float a, float m) {
  const float r0 = p[0] * kInv255, g0 = p[1] * kInv255, b0 = p[2] * kInv255, a0 = p[3] * kInv255;
  const float t = a0 > 0.0f ? engine::Mathf::Clamp01(a / a0) : 1.0f;
  const float ta = std::max(a0, a);
  p[0] = ToByte(Mix(r0, Mix(r0, r, t), m));
  p[1] = ToByte(Mix(g0, Mix(g0, g, t), m));
  p[2] = ToByte(Mix(b0, Mix(b0, b, t), m));
  p[3] = ToByte(Mix(a0, ta, m));
}

// Equals BlendPixel with m = 1, where the outer Mix returns its second value unchanged.
inline void BlendPixelFull(std::uint8_t* p, float r, float g, float b, float a) {
  const float r0 = p[0] * kInv255, g0 = p[1] * kInv255, b0 = p[2] * kInv255, a0 = p[3] * kInv255;
  const float t = a0 > 0.0f ? engine::Mathf::Clamp01(a / a0) : 1.0f;
  p[0] = ToByte(Mix(r0, r, t));
  p[1] = ToByte(Mix(g0, g, t));
  p[2] = ToByte(Mix(b0, b, t));
  p[3] = ToByte(std::max(a0, a));
}

// Alpha adds up here instead of taking the larger value, so repeated strokes build up until they
// saturate at 1.
inline void BlendWhiteAlphaAdd(std::uint8_t* p, float a) {
  const float t = engine::Mathf::Clamp01(a);
  const float r0 = p[0] * kInv255, g0 = p[1] * kInv255, b0 = p[2] * kInv255, a0 = p[3] * kInv255;
  p[0] = ToByte(r0 + (1.0f - r0) * t);
  p[1] = ToByte(g0 + (1.0f - g0) * t);
  p[2] = ToByte(b0 + (1.0f - b0) * t);
  p[3] = ToByte(engine::Mathf::Clamp01(a + a0));
}

// The old painter's stroke on plain buffers: the masks are the painter's
// scaled masks and the curve its paintCurve, so only the strokes differ.
class ReferencePainter {
 public:
  // The painter must already be set up, since its texture size fixes the buffers, and it must
  // outlive this object, which keeps a reference to it. The buffers start white with zero alpha
  // and have to equal the painter's fresh textures, because untouched pixels are compared too.
  ReferencePainter(const WoodPainter& painter, const Bounds& bounds)
      : size_(painter.textureSize), bounds_(bounds), painter_(painter) {
    const std::size_t bytes = static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_) * 4;
    for (std::vector<std::uint8_t>* texture : {&current, &total, &glossy}) {
      texture->resize(bytes);
      for (std::size_t i = 0; i < bytes; i += 4) {
        (*texture)[i] = (*texture)[i + 1] = (*texture)[i + 2] = 255;
        (*texture)[i + 3] = 0;
      }
    }
  }

  void Paint(int layerIndex, Vector3 position, float radius, Color color) {
    // The index equal to the layer count selects the glossy layer, which ignores the colour. Other
    // indices outside the layers go on to PaintDecalLayer, which drops them.
    const int layerCount = static_cast<int>(painter_.layers().size());
    if (layerIndex == layerCount) {
      PaintGlossy(position, radius);
    } else {
      PaintDecalLayer(layerIndex, position, radius, color);
    }
  }

  // Four bytes per pixel, row by row. A decal stroke goes into current unmasked and into total
  // through its layer's mask.
  std::vector<std::uint8_t> current, total, glossy;

 private:
  // The bounds are inclusive and the defaults describe an empty disc. The centre may lie outside
  // the texture.
  struct Disc {
    int cx = 0;
    int cy = 0;
    int r = 0;
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
  };

  bool StrokeDisc(Vector3 position, float radius, Disc& disc) const {
    const Vector3 min = bounds_.min(), size = bounds_.size();
    // The negated comparisons also turn away NaN sizes.
    if (!(size.x > 0.0f) || !(size.z > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.z)) return false;
    if (!std::isfinite(position.x) || !std::isfinite(position.z) || !std::isfinite(radius)) return false;
    const float u = (position.x - min.x) / size.x;
    const float v = (position.z - min.z) / size.z;
    const float sizeF = static_cast<float>(size_);
    disc.cx = engine::Mathf::FloorToInt(u * sizeF);
    disc.cy = engine::Mathf::FloorToInt(v * sizeF);
    // The radius is scaled by the box's z size alone, so the disc is round in cells even when the
    // box is not square. In a box 1.5 deep with 128 cells, a radius of 0.18 gives 15.
    disc.r = engine::Mathf::SaturatingToInt(static_cast<double>(radius) / size.z * sizeF);
    if (disc.r < 0) return false;
    // The cap bounds the weight table, which holds r * r + 1 entries: for a texture of 512 at most
    // 1024 * 1024 + 1.
    disc.r = std::min(disc.r, 2 * size_);
    // Widened to 64 bits because cx - r and cx + r could overflow an int for a far centre.
    const std::int64_t cx = disc.cx, cy = disc.cy, r = disc.r, last = size_ - 1;
    // The clamp ranges differ so that a disc beside the texture gives an empty loop. With 64
    // cells, cx = -192 and r = 6, x0 becomes 0 and x1 becomes -1.
    disc.x0 = static_cast<int>(std::clamp<std::int64_t>(cx - r, 0, size_));
    disc.x1 = static_cast<int>(std::clamp<std::int64_t>(cx + r, -1, last));
    disc.y0 = static_cast<int>(std::clamp<std::int64_t>(cy - r, 0, size_));
    disc.y1 = static_cast<int>(std::clamp<std::int64_t>(cy + r, -1, last));
    return true;
  }

  // The curve's weight for each q = 0..r^2, kept for the last radius.
  const std::vector<float>& WeightTable(int r) {
    // The starting value of -1 matches no radius, so the first call fills the table. The cached
    // weights hold only while the painter's curve stays the same.
    if (r == weightRadius_) return weights_;
    weightRadius_ = r;
    // A radius of zero covers one cell. It takes the weight of a disc's centre and avoids dividing
    // by zero.
    if (r == 0) {
      weights_.assign(1, painter_.paintCurve.Evaluate(1.0f));
      return weights_;
    }
    // Indexing by squared distance spares a root per pixel. For r = 2 there are five entries, and
    // q = 1 evaluates the curve at 1 - 1 / 4 = 0.75.
    const std::int64_t r2 = static_cast<std::int64_t>(r) * r;
    weights_.resize(static_cast<std::size_t>(r2) + 1);
    const float invR2 = 1.0f / static_cast<float>(r2);
    for (std::int64_t q = 0; q <= r2; ++q)
      weights_[static_cast<std::size_t>(q)] = painter_.paintCurve.Evaluate(1.0f - static_cast<float>(q) * invR2);
    return weights_;
  }

  void PaintDecalLayer(int layerIndex, Vector3 position, float radius, Color color) {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(painter_.layers().size())) return;
    Disc disc;
    if (!StrokeDisc(position, radius, disc)) return;
    const std::vector<float>& weights = WeightTable(disc.r);
    const TarsinExtra::Grid2D<float>& mask = *painter_.scaledMasks()[static_cast<std::size_t>(layerIndex)];
    const std::int64_t r2 = static_cast<std::int64_t>(disc.r) * disc.r;
    const std::size_t stride = static_cast<std::size_t>(size_);
    for (int y = disc.y0; y <= disc.y1; ++y) {
      const std::int64_t dy = y - disc.cy;
      const std::int64_t dy2 = dy * dy;
      const std::size_t row = static_cast<std::size_t>(y) * stride;
      // The row is read with texture x positions, so the scaled mask must be as wide as the
      // texture.
      const float* maskRow = &mask(0, y);
      int first = 0, last = -1;
      RowSpan(dy2, r2, disc.cx, disc.x0, disc.x1, first, last);
      for (int x = first; x <= last; ++x) {
        const std::int64_t dx = x - disc.cx;
        const std::int64_t q = dx * dx + dy2;
        const float strokeAlpha = weights[static_cast<std::size_t>(q)] * color.a;
        const std::size_t offset = (row + static_cast<std::size_t>(x)) * 4;
        BlendPixelFull(current.data() + offset, color.r, color.g, color.b, strokeAlpha);
        // Doubles the mask's slope around 0.5 to harden its edge: 0.25 and below gives 0, 0.5
        // stays, 0.75 and above gives 1.
        const float m = engine::Mathf::Clamp01((maskRow[x] - 0.5f) * 2.0f + 0.5f);
        // Where m is 0 the bytes of total are left alone instead of making a trip through floats
        // and back.
        if (m > 0.0f) BlendPixel(total.data() + offset, color.r, color.g, color.b, strokeAlpha, m);
      }
    }
  }

  void PaintGlossy(Vector3 position, float radius) {
    Disc disc;
    if (!StrokeDisc(position, radius, disc)) return;
    const std::int64_t r2 = static_cast<std::int64_t>(disc.r) * disc.r;
    // With a radius of zero the factor is 0, so the single cell gets the full falloff of 1.
    const float invR2 = disc.r > 0 ? 1.0f / static_cast<float>(r2) : 0.0f;
    const std::size_t stride = static_cast<std::size_t>(size_);
    for (int y = disc.y0; y <= disc.y1; ++y) {
      const std::int64_t dy = y - disc.cy;
      int first = 0, last = -1;
      RowSpan(dy * dy, r2, disc.cx, disc.x0, disc.x1, first, last);
      for (int x = first; x <= last; ++x) {
        const std::int64_t dx = x - disc.cx;
        const std::int64_t q = dx * dx + dy * dy;
        // Cubed below, which gathers the gloss near the centre: at half the radius the falloff is
        // 0.75 and the added alpha about 0.42.
        const float falloff = 1.0f - static_cast<float>(q) * invR2;
        std::uint8_t* p = glossy.data() + (static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)) * 4;
        BlendWhiteAlphaAdd(p, falloff * falloff * falloff);
      }
    }
  }

  int size_;
  Bounds bounds_;
  const WoodPainter& painter_;
  std::vector<float> weights_;
  int weightRadius_ = -1;
};

// ---- The recorded strokes ---------------------------------------------------

struct Stroke {
  int layer;  // layer count is the glossy layer
  float x, z;
  float radius;
  Color color;
};

std::string Describe(const Stroke& s) {
  std::ostringstream out;
  out << "layer " << s.layer << " at (" << s.x << ", " << s.z << ") radius " << s.radius << " colour (" << s.color.r
      << ", " << s.color.g << ", " << s.color.b << ", " << s.color.a << ")";
  return out.str();
}

// A small fixed generator, so the strokes are the same on every run.
class Recorder {
 public:
  explicit Recorder(std::uint32_t seed) : state_(seed) {}
  float Uniform(float lo, float hi) {
    // The unsigned state wraps by design. Its upper 24 bits fit a float exactly, so the conversion
    // loses nothing.
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }
  // The min keeps the result a valid index even if the float were to round up to n.
  int Below(int n) { return std::min(n - 1, static_cast<int>(Uniform(0, static_cast<float>(n)))); }

 private:
  std::uint32_t state_;
};

// Strokes over the box: a drag across it as a finger makes, then strokes
// with random centres (a quarter beyond the borders), radii from below a
// pixel to beyond the texture, layers including the glossy one and two
// outside both, and colours with partial and zero alpha.
std::vector<Stroke> RecordStrokes(const Bounds& box, int layerCount, std::uint32_t seed, int count) {
  const Vector3 min = box.min(), size = box.size();
  Recorder rec(seed);
  std::vector<Stroke> strokes;
  const Color paint(0.9f, 0.3f, 0.2f, 1.0f);
  for (int i = 0; i < 24; ++i) {
    const float t = static_cast<float>(i) / 23.0f;
    // The drag changes layer with each step. The steps are 1/23 of the width, so on a square box
    // neighbouring discs overlap and blend over earlier paint. The max avoids a modulo by zero.
    strokes.push_back({i % std::max(layerCount, 1), min.x + size.x * t, min.z + size.z * (0.3f + 0.4f * t),
                       size.z * 0.12f, paint});
  }
  // Fractions of the box's z size. With 64 cells 0.004 ends as a radius of 0, while 2.5 with its
  // random factor runs from 2 to 3 texture sizes and so reaches the cap.
  const float radii[] = {0.0f, 0.004f, 0.02f, 0.06f, 0.12f, 0.19f, 0.25f, 0.6f, 2.5f};
  for (int i = 0; i < count; ++i) {
    Stroke s{};
    // 0 .. layerCount - 1 a decal layer, layerCount the glossy one, then
    // one past it and -1.
    const int pick = rec.Below(layerCount + 3);
    s.layer = pick == layerCount + 2 ? -1 : pick;
    s.x = min.x + size.x * rec.Uniform(-0.25f, 1.25f);
    s.z = min.z + size.z * rec.Uniform(-0.25f, 1.25f);
    s.radius = size.z * radii[rec.Below(static_cast<int>(std::size(radii)))] * rec.Uniform(0.8f, 1.2f);
    const float alphas[] = {1.0f, 1.0f, 0.5f, 0.27f, 0.0f};
    s.color = Color(rec.Uniform(0, 1), rec.Uniform(0, 1), rec.Uniform(0, 1), alphas[rec.Below(5)]);
    strokes.push_back(s);
  }
  // Exactly on the corners and the borders, and a centre far outside.
  for (const float fx : {0.0f, 1.0f, 0.5f})
    for (const float fz : {0.0f, 1.0f})
      strokes.push_back({0, min.x + size.x * fx, min.z + size.z * fz, size.z * 0.1f, paint});
  // This centre lies three widths left of the box, so the clipped span is empty and no byte may
  // change.
  strokes.push_back({0, min.x - size.x * 3, min.z + size.z * 0.5f, size.z * 0.1f, paint});
  strokes.push_back({layerCount, min.x + size.x, min.z + size.z, size.z * 0.2f, paint});
  return strokes;
}

// Mask values with hard steps and soft ramps, exact 0, 0.25, 0.5, 0.75 and 1
// among them, different for each layer.
float MaskValue(int layer, int x, int y, int size) {
  // The division comes before the modulo, so the bands are several cells wide on larger masks. For
  // size 64, layer 1 and cell (3, 1) the sum is 21 + 3 + 11 = 35, and 35 / 8 = 4 gives 0.5. The
  // max covers sizes below 8.
  const int band = (x * 7 + y * 3 + layer * 11) / std::max(1, size / 8) % 6;
  switch (band) {
    case 0: return 1.0f;
    case 1: return 0.0f;
    case 2: return 0.25f;
    case 3: return 0.75f;
    case 4: return 0.5f;
    default: return static_cast<float>((x + layer * 5) % 17) / 16.0f;  // a ramp
  }
}

struct Case {
  const char* name;
  int textureSize;
  int maskSize;  // the masks are resampled when it differs
  int layers;
  Bounds box;
  int strokes;
};

// GoogleTest prints a parameter with this operator, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class WoodPainterSamenessTest : public testsupport::EngineTest, public ::testing::WithParamInterface<Case> {};

// The first differing pixel of two byte buffers of a size x size texture, or "".
std::string FirstDifference(const std::uint8_t* got, const std::vector<std::uint8_t>& want, int size) {
  // Needs got to hold at least as many bytes as want, which the caller asserts first. For size 64,
  // byte 1030 is pixel 257, reported as (1, 4), channel 2.
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (got[i] == want[i]) continue;
    const std::size_t pixel = i / 4;
    std::ostringstream out;
    out << "pixel (" << pixel % static_cast<std::size_t>(size) << ", " << pixel / static_cast<std::size_t>(size)
        << ") channel " << i % 4 << ": " << int(got[i]) << " instead of " << int(want[i]);
    return out.str();
  }
  return "";
}

TEST_P(WoodPainterSamenessTest, EveryStrokeLeavesTheBytesThePreviousRoutineLeft) {
  const Case& c = GetParam();
  // These vectors own the textures and data, while layers holds bare pointers into them, so they
  // have to last for the whole test.
  std::vector<std::unique_ptr<engine::Texture2D>> textures;
  std::vector<std::unique_ptr<DecalData>> datas;
  std::vector<DecalData*> layers;
  for (int l = 0; l < c.layers; ++l) {
    textures.push_back(producttest::AlphaTexture(c.maskSize, c.maskSize, [](int, int) { return 1.0f; }));
    datas.push_back(std::make_unique<DecalData>(textures.back().get(), 1.0f));
    // Written straight into the mask because values such as 0.5 have no exact 8-bit form. This
    // comes before Setup, so that the painter's scaled masks are made from these values.
    for (int y = 0; y < c.maskSize; ++y)
      for (int x = 0; x < c.maskSize; ++x) datas.back()->mask(x, y) = MaskValue(l, x, y, c.maskSize);
    layers.push_back(datas.back().get());
  }
  WoodPainter* painter = engine::GameObject::Create("painter")->AddComponent<WoodPainter>();
  painter->Setup(layers, c.box, c.textureSize);
  ReferencePainter reference(*painter, c.box);

  // Seeding with the texture size gives each case its own strokes, the same on every run.
  const std::vector<Stroke> strokes = RecordStrokes(c.box, c.layers, static_cast<std::uint32_t>(c.textureSize), c.strokes);
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const Stroke& s = strokes[i];
    painter->Paint(s.layer, Vector3(s.x, 0, s.z), s.radius, s.color);
    reference.Paint(s.layer, Vector3(s.x, 0, s.z), s.radius, s.color);
    const struct {
      const char* name;
      engine::Texture2D* got;
      const std::vector<std::uint8_t>& want;
    } pairs[] = {{"current", painter->currentPaints(), reference.current},
                 {"total", painter->totalPaints(), reference.total},
                 {"glossy", painter->glossyPaints(), reference.glossy}};
    for (const auto& pair : pairs) {
      ASSERT_EQ(pair.got->GetRawTextureData().size(), pair.want.size());
      const std::string difference = FirstDifference(pair.got->GetRawTextureData().data(), pair.want, c.textureSize);
      // Stops at the first mismatch, since later strokes blend over the differing bytes and would
      // only repeat it. The message then names the stroke that caused it.
      ASSERT_EQ(difference, "") << pair.name << " after stroke " << i << ": " << Describe(s);
    }
  }
  // The strokes did paint: a comparison of untouched textures proves nothing.
  EXPECT_NE(reference.current, ReferencePainter(*painter, c.box).current);
  EXPECT_NE(reference.total, ReferencePainter(*painter, c.box).total);
  EXPECT_NE(reference.glossy, ReferencePainter(*painter, c.box).glossy);
}

// Between them the cases cover masks smaller and larger than the texture, a box far from square
// and placed off the origin, and a single pixel. The names become parts of test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Strokes, WoodPainterSamenessTest,
    ::testing::Values(Case{"Shipped512", 512, 512, 3, Bounds(Vector3(0, 0, 0), Vector3(6, 0.4f, 6)), 160},
                      Case{"Small64OneLayer", 64, 64, 1, Bounds(Vector3(0, 0, 0), Vector3(2, 0.2f, 2)), 400},
                      Case{"OddSizeResampledMasks", 77, 50, 2, Bounds(Vector3(0.3f, 0, -1.7f), Vector3(3.1f, 1, 2.3f)),
                           400},
                      Case{"WideBoxLargeMasks", 128, 300, 4, Bounds(Vector3(-5, 2, 4), Vector3(9, 0.1f, 1.5f)), 300},
                      Case{"OnePixel", 1, 1, 1, Bounds(Vector3(0, 0, 0), Vector3(1, 1, 1)), 60}),
    [](const ::testing::TestParamInfo<Case>& named) { return std::string(named.param.name); });

}  // namespace
