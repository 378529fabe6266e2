#include "workpiece/painting/WoodPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "foundation/utils/ObjectExtensionsUtils.h"
#include "workpiece/GameConfig.h"
#include "workpiece/painting/PaintDecalTemplate.h"
#include "workpiece/WorkpieceShaders.h"

namespace WoodPainting {

namespace {

constexpr int kDefaultTextureSize = 512;

// A channel back to its byte: clamped to [0, 1], times 255, truncated. NaN
// (a colour from a bad caller) gives 0 instead of undefined behaviour.
inline std::uint8_t ToByte(float value) {
  value = value > 0.0f ? value : 0.0f;  // NaN fails the test and becomes 0
  value = value < 1.0f ? value : 1.0f;
  return static_cast<std::uint8_t>(value * 255.0f);
}

constexpr float kInv255 = 1.0f / 255.0f;

// The largest d >= 0 with d * d <= value (value >= 0), exactly.
inline std::int64_t IntSqrt(std::int64_t value) {
  auto d = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
  while (d * d > value) --d;
  while ((d + 1) * (d + 1) <= value) ++d;
  return d;
}

// The pixels of row y inside the disc and the clipped square, inclusive;
// empty (first > last) when the row misses the disc.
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

// Linear interpolation from a to b at t in [0, 1] that lands on b itself at
// t = 1. a + (b - a) * t can come out a hair below b there (from white to
// 68 / 255 it does), and truncating to a byte would then leave a replacing
// stroke one byte below its colour and the first pass over a pixel
// different from the next.
inline float Mix(float a, float b, float t) { return t >= 1.0f ? b : a + (b - a) * t; }

// ColorUtils' AlphaAdd blend of white at alpha a over the pixel, inlined
// with the same arithmetic: the glossy stroke runs it on every pixel.
inline void BlendWhiteAlphaAdd(std::uint8_t* p, float a) {
  const float t = engine::Mathf::Clamp01(a);
  const float r0 = p[0] * kInv255, g0 = p[1] * kInv255, b0 = p[2] * kInv255, a0 = p[3] * kInv255;
  p[0] = ToByte(r0 + (1.0f - r0) * t);
  p[1] = ToByte(g0 + (1.0f - g0) * t);
  p[2] = ToByte(b0 + (1.0f - b0) * t);
  p[3] = ToByte(engine::Mathf::Clamp01(a + a0));
}

struct StrokeColour {
  float r, g, b, a;
};

// The stroke's alpha at each of count pixels of a row, from dx = dx0 on:
// the curve's weight at q = dx^2 + dy^2 (weightsAtRow is the table from
// q = dy^2) times the colour's alpha.
inline void StrokeAlphas(const float* weightsAtRow, std::int64_t dx0, int count, float alpha, float* out) {
  for (int i = 0; i < count; ++i) {
    const std::int64_t dx = dx0 + i;
    out[i] = weightsAtRow[dx * dx] * alpha;
  }
}

// Blending stroke colour c at alpha a into an RGBA pixel: a stroke at least
// as opaque as the pixel replaces its colour, a weaker one moves it by the
// ratio of the alphas, and the alpha only grows. Through a mask value m in
// [0, 1] the pixel moves by m of the way to that result. The scalar blends
// below are the reference; the four-pixel blends after them do the same
// operations in the same order on four pixels at once, so every byte is the
// same whichever runs.

inline void BlendPixel(std::uint8_t* p, StrokeColour c, float a, float m) {
  const float r0 = p[0] * kInv255, g0 = p[1] * kInv255, b0 = p[2] * kInv255, a0 = p[3] * kInv255;
  const float t = a0 > 0.0f ? engine::Mathf::Clamp01(a / a0) : 1.0f;
  const float ta = std::max(a0, a);
  p[0] = ToByte(Mix(r0, Mix(r0, c.r, t), m));
  p[1] = ToByte(Mix(g0, Mix(g0, c.g, t), m));
  p[2] = ToByte(Mix(b0, Mix(b0, c.b, t), m));
  p[3] = ToByte(Mix(a0, ta, m));
}

// BlendPixel at mask value 1: the target itself.
inline void BlendPixelFull(std::uint8_t* p, StrokeColour c, float a) {
  const float r0 = p[0] * kInv255, g0 = p[1] * kInv255, b0 = p[2] * kInv255, a0 = p[3] * kInv255;
  const float t = a0 > 0.0f ? engine::Mathf::Clamp01(a / a0) : 1.0f;
  p[0] = ToByte(Mix(r0, c.r, t));
  p[1] = ToByte(Mix(g0, c.g, t));
  p[2] = ToByte(Mix(b0, c.b, t));
  p[3] = ToByte(std::max(a0, a));
}

// The mask's ramp: paint goes through where the mask is above 0.25, fully
// from 0.75.
inline float Through(float mask) { return engine::Mathf::Clamp01((mask - 0.5f) * 2.0f + 0.5f); }

#if defined(__SSE2__)
// Four pixels at a time, one channel per register. The selects spell out
// the scalar ternaries: maxps(x, y) is x > y ? x : y and minps(x, y) is
// x < y ? x : y, NaN included, so each clamp picks what its scalar twin does.
namespace four {

inline __m128 Select(__m128 when, __m128 yes, __m128 no) {
  return _mm_or_ps(_mm_and_ps(when, yes), _mm_andnot_ps(when, no));
}
// Mathf::Clamp01: v < 0 ? 0 : (v > 1 ? 1 : v).
inline __m128 Clamp01(__m128 v) { return _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_setzero_ps(), v)); }
// Mix: t >= 1 ? b : a + (b - a) * t.
inline __m128 Mix(__m128 a, __m128 b, __m128 t) {
  return Select(_mm_cmpge_ps(t, _mm_set1_ps(1.0f)), b, _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), t)));
}
// ToByte, as a 32-bit lane: (v > 0 ? v : 0), then (< 1 ? : 1), times 255, truncated.
inline __m128i ToByte(__m128 v) {
  const __m128 clamped = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
  return _mm_cvttps_epi32(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)));
}
// Channel k of four RGBA pixels as floats times 1 / 255.
inline __m128 Channel(__m128i pixels, int k) {
  const __m128i bytes = _mm_and_si128(_mm_srl_epi32(pixels, _mm_cvtsi32_si128(8 * k)), _mm_set1_epi32(0xFF));
  return _mm_mul_ps(_mm_cvtepi32_ps(bytes), _mm_set1_ps(kInv255));
}
inline __m128i Pack(__m128i r, __m128i g, __m128i b, __m128i a) {
  return _mm_or_si128(_mm_or_si128(r, _mm_slli_epi32(g, 8)), _mm_or_si128(_mm_slli_epi32(b, 16), _mm_slli_epi32(a, 24)));
}
// a0 > 0 ? Clamp01(a / a0) : 1; the lanes with a0 = 0 divide and are dropped.
inline __m128 Towards(__m128 a, __m128 a0) {
  return Select(_mm_cmpgt_ps(a0, _mm_setzero_ps()), Clamp01(_mm_div_ps(a, a0)), _mm_set1_ps(1.0f));
}

inline void BlendFull(std::uint8_t* p, StrokeColour c, const float* alphas) {
  const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128 a = _mm_loadu_ps(alphas);
  const __m128 r0 = Channel(pixels, 0), g0 = Channel(pixels, 1), b0 = Channel(pixels, 2), a0 = Channel(pixels, 3);
  const __m128 t = Towards(a, a0);
  const __m128i out = Pack(ToByte(Mix(r0, _mm_set1_ps(c.r), t)), ToByte(Mix(g0, _mm_set1_ps(c.g), t)),
                           ToByte(Mix(b0, _mm_set1_ps(c.b), t)), ToByte(_mm_max_ps(a, a0)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
}

// Pixels whose ramp is 0 keep their bytes.
inline void BlendMasked(std::uint8_t* p, StrokeColour c, const float* alphas, const float* mask) {
  const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128 a = _mm_loadu_ps(alphas);
  const __m128 m = Clamp01(_mm_add_ps(
      _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(mask), _mm_set1_ps(0.5f)), _mm_set1_ps(2.0f)), _mm_set1_ps(0.5f)));
  const __m128 through = _mm_cmpgt_ps(m, _mm_setzero_ps());
  if (_mm_movemask_ps(through) == 0) return;
  const __m128 r0 = Channel(pixels, 0), g0 = Channel(pixels, 1), b0 = Channel(pixels, 2), a0 = Channel(pixels, 3);
  const __m128 t = Towards(a, a0);
  const __m128 ta = _mm_max_ps(a, a0);  // std::max(a0, a)
  const __m128i out = Pack(ToByte(Mix(r0, Mix(r0, _mm_set1_ps(c.r), t), m)),
                           ToByte(Mix(g0, Mix(g0, _mm_set1_ps(c.g), t), m)),
                           ToByte(Mix(b0, Mix(b0, _mm_set1_ps(c.b), t), m)), ToByte(Mix(a0, ta, m)));
  const __m128i keep = _mm_castps_si128(through);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                   _mm_or_si128(_mm_and_si128(keep, out), _mm_andnot_si128(keep, pixels)));
}

}  // namespace four
#endif

// The blend at full strength along a row of count pixels, alphas[i] the
// stroke's alpha at pixel i.
inline void BlendRowFull(std::uint8_t* row, const float* alphas, int count, StrokeColour c) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4) four::BlendFull(row + static_cast<std::size_t>(i) * 4, c, alphas + i);
#endif
  for (; i < count; ++i) BlendPixelFull(row + static_cast<std::size_t>(i) * 4, c, alphas[i]);
}

// The blend along a row through the mask's ramp; where the ramp is 0 the
// pixel is left as it is.
inline void BlendRowMasked(std::uint8_t* row, const float* maskRow, const float* alphas, int count, StrokeColour c) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4)
    four::BlendMasked(row + static_cast<std::size_t>(i) * 4, c, alphas + i, maskRow + i);
#endif
  for (; i < count; ++i) {
    const float m = Through(maskRow[i]);
    if (!(m > 0.0f)) continue;
    std::uint8_t* p = row + static_cast<std::size_t>(i) * 4;
    if (m >= 1.0f) {
      BlendPixelFull(p, c, alphas[i]);  // Mix lands on its target at m = 1
    } else {
      BlendPixel(p, c, alphas[i], m);
    }
  }
}

void Fill(engine::Texture2D& texture, engine::Color color) {
  const std::uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  std::span<std::uint8_t> data = texture.GetRawTextureData();
  for (std::size_t i = 0; i + 3 < data.size(); i += 4) std::copy(bytes, bytes + 4, data.begin() + static_cast<long>(i));
}

}  // namespace

WoodPainter::WoodPainter() = default;
WoodPainter::~WoodPainter() = default;

void WoodPainter::UseDefaultDecalTemplate(engine::Vector2 sheetSize) {
  defaultDecalMesh_ = PaintDecalTemplate::CreateSheetMesh(sheetSize);
  defaultDecalMaterial_ = std::make_unique<engine::Material>(WorkpieceShaders::Decal());
  engine::Mesh* mesh = defaultDecalMesh_.get();
  engine::Material* material = defaultDecalMaterial_.get();
  decalTemplate = [mesh, material](engine::Transform* parent) {
    return PaintDecalTemplate::Build(parent, mesh, material);
  };
}

std::unique_ptr<engine::Texture2D> WoodPainter::CreateBlank(const char* name) const {
  auto texture = std::make_unique<engine::Texture2D>(textureSize, textureSize, engine::TextureFormat::RGBA32, false);
  texture->SetName(name);
  texture->filterMode = engine::FilterMode::Bilinear;
  texture->wrapMode = engine::TextureWrapMode::Clamp;
  Fill(*texture, ClearColor);
  texture->Apply();
  return texture;
}

void WoodPainter::Setup(std::span<DecalData* const> decalDatas, const engine::Bounds& bounds) {
  Setup(decalDatas, bounds, GameConfig::Instance().paintTextureSize);
}

void WoodPainter::Setup(std::span<DecalData* const> decalDatas, const engine::Bounds& bounds, int size) {
  if (size < 1 || size > engine::Texture2D::kMaxSize) {
    engine::Debug::LogError("WoodPainter: paint texture size " + std::to_string(size) + " is out of range; using " +
                                std::to_string(kDefaultTextureSize),
                            this);
    size = kDefaultTextureSize;
  }
  textureSize = size;
  DestroyTextures();
  totalPaints_ = CreateBlank("total");
  currentPaints_ = CreateBlank("current");
  glossyPaints_ = CreateBlank("glossy");
  bounds_ = bounds;
  layers_.assign(decalDatas.begin(), decalDatas.end());

  scaledMasks_.clear();
  ownedMasks_.clear();
  for (DecalData* layer : layers_) {
    if (layer && layer->mask.HasShape(textureSize, textureSize)) {
      scaledMasks_.push_back(&layer->mask);
      continue;
    }
    auto scaled = std::make_unique<TarsinExtra::Grid2D<float>>(textureSize, textureSize);
    const int w = layer ? layer->mask.width() : 0, h = layer ? layer->mask.height() : 0;
    if (w > 0 && h > 0) {
      // S[i, j] = M[floor(i * w / size), floor(j * h / size)], in integers so
      // that no rounding of a quotient can pick the neighbouring cell.
      for (int j = 0; j < textureSize; ++j) {
        const int sj = static_cast<int>(static_cast<std::int64_t>(j) * h / textureSize);
        for (int i = 0; i < textureSize; ++i) {
          const int si = static_cast<int>(static_cast<std::int64_t>(i) * w / textureSize);
          (*scaled)(i, j) = layer->mask(si, sj);
        }
      }
    }
    scaledMasks_.push_back(scaled.get());
    ownedMasks_.push_back(std::move(scaled));
  }
}

bool WoodPainter::StrokeDisc(engine::Vector3 position, float radius, Disc& disc) const {
  if (!totalPaints_) return false;
  const engine::Vector3 min = bounds_.min(), size = bounds_.size();
  if (!(size.x > 0.0f) || !(size.z > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.z)) return false;
  if (!std::isfinite(position.x) || !std::isfinite(position.z) || !std::isfinite(radius)) return false;
  const float u = (position.x - min.x) / size.x;
  const float v = (position.z - min.z) / size.z;
  const float sizeF = static_cast<float>(textureSize);
  disc.cx = engine::Mathf::FloorToInt(u * sizeF);
  disc.cy = engine::Mathf::FloorToInt(v * sizeF);
  // The z size sets the pixel radius of both axes.
  disc.r = engine::Mathf::SaturatingToInt(static_cast<double>(radius) / size.z * sizeF);
  if (disc.r < 0) return false;
  // A radius beyond the texture covers it all; capping keeps r^2 in range.
  disc.r = std::min(disc.r, 2 * textureSize);
  const std::int64_t cx = disc.cx, cy = disc.cy, r = disc.r, last = textureSize - 1;
  disc.x0 = static_cast<int>(std::clamp<std::int64_t>(cx - r, 0, textureSize));
  disc.x1 = static_cast<int>(std::clamp<std::int64_t>(cx + r, -1, last));
  disc.y0 = static_cast<int>(std::clamp<std::int64_t>(cy - r, 0, textureSize));
  disc.y1 = static_cast<int>(std::clamp<std::int64_t>(cy + r, -1, last));
  return true;
}

const std::vector<float>& WoodPainter::WeightTable(int r) {
  const std::vector<engine::Keyframe>& keys = paintCurve.keys();
  const bool sameKeys =
      keys.size() == weightKeys_.size() &&
      std::equal(
          keys.begin(), keys.end(), weightKeys_.begin(), [](const engine::Keyframe& a, const engine::Keyframe& b) {
            return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
          });
  if (r == weightRadius_ && sameKeys) return weights_;
  weightKeys_ = keys;
  weightRadius_ = r;
  if (r == 0) {
    // Below one pixel the disc is its centre pixel, at the brush's full weight.
    weights_.assign(1, paintCurve.Evaluate(1.0f));
    return weights_;
  }
  const std::int64_t r2 = static_cast<std::int64_t>(r) * r;
  weights_.resize(static_cast<std::size_t>(r2) + 1);
  const float invR2 = 1.0f / static_cast<float>(r2);
  for (std::int64_t q = 0; q <= r2; ++q)
    weights_[static_cast<std::size_t>(q)] = paintCurve.Evaluate(1.0f - static_cast<float>(q) * invR2);
  return weights_;
}

void WoodPainter::Paint(int layerIndex, engine::Vector3 position, float radius, engine::Color color) {
  if (IsGlossyLayer(layerIndex)) {
    PaintGlossy(position, radius);
  } else {
    PaintDecalLayer(layerIndex, position, radius, color);
  }
}

void WoodPainter::PaintDecalLayer(int layerIndex, engine::Vector3 position, float radius, engine::Color color) {
  if (layerIndex < 0 || layerIndex >= layerCount() || !totalPaints_) return;
  Disc disc;
  if (StrokeDisc(position, radius, disc)) {
    // Everything the rows read is copied into locals first: the byte stores
    // may alias any member, which would make the compiler re-read each one
    // per pixel.
    const float* const weights = WeightTable(disc.r).data();
    const TarsinExtra::Grid2D<float>& mask = *scaledMasks_[static_cast<std::size_t>(layerIndex)];
    std::uint8_t* const current = currentPaints_->GetRawTextureData().data();
    std::uint8_t* const total = totalPaints_->GetRawTextureData().data();
    const StrokeColour paint{color.r, color.g, color.b, color.a};
    const std::int64_t r2 = static_cast<std::int64_t>(disc.r) * disc.r;
    const std::size_t stride = static_cast<std::size_t>(textureSize);
    rowAlphas_.resize(static_cast<std::size_t>(std::max(0, disc.x1 - disc.x0 + 1)));
    float* const alphas = rowAlphas_.data();
    for (int y = disc.y0; y <= disc.y1; ++y) {
      const std::int64_t dy = y - disc.cy;
      const std::int64_t dy2 = dy * dy;
      int first = 0, last = -1;
      RowSpan(dy2, r2, disc.cx, disc.x0, disc.x1, first, last);
      if (first > last) continue;
      const int count = last - first + 1;
      const std::size_t offset = (static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(first)) * 4;
      StrokeAlphas(weights + dy2, first - static_cast<std::int64_t>(disc.cx), count, paint.a, alphas);
      BlendRowFull(current + offset, alphas, count, paint);
      BlendRowMasked(total + offset, &mask(first, y), alphas, count, paint);
    }
  }
  currentPaints_->Apply(false);
  totalPaints_->Apply(false);
}

void WoodPainter::PaintGlossy(engine::Vector3 position, float radius) {
  if (!glossyPaints_) return;
  Disc disc;
  if (StrokeDisc(position, radius, disc)) {
    std::uint8_t* glossy = glossyPaints_->GetRawTextureData().data();
    const std::int64_t r2 = static_cast<std::int64_t>(disc.r) * disc.r;
    const float invR2 = disc.r > 0 ? 1.0f / static_cast<float>(r2) : 0.0f;
    const std::size_t stride = static_cast<std::size_t>(textureSize);
    for (int y = disc.y0; y <= disc.y1; ++y) {
      const std::int64_t dy = y - disc.cy;
      int first = 0, last = -1;
      RowSpan(dy * dy, r2, disc.cx, disc.x0, disc.x1, first, last);
      for (int x = first; x <= last; ++x) {
        const std::int64_t dx = x - disc.cx;
        const std::int64_t q = dx * dx + dy * dy;
        const float falloff = 1.0f - static_cast<float>(q) * invR2;
        std::uint8_t* p = glossy + (static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)) * 4;
        BlendWhiteAlphaAdd(p, falloff * falloff * falloff);
      }
    }
  }
  glossyPaints_->Apply(false);
}

void WoodPainter::ClearCurrentPaints() {
  if (!currentPaints_) return;
  Fill(*currentPaints_, ClearColor);
  currentPaints_->Apply(false);
}

void WoodPainter::NextDecal(int layerIndex, std::function<void()> onTransitionComplete) {
  engine::Sequence sequence = engine::Sequence::Create();
  sequence.SetId(this);
  sequence.AppendInterval(NextDecalPause);

  if (PaintDecal* leaving = currentDecal_.get()) {
    leaving->SeparatePaint();
    ClearCurrentPaints();
    currentDecal_.Reset();
    sequence.Append(leaving->ComeOutTween());
    engine::Ref<engine::GameObject> leavingObject = leaving->gameObject();
    sequence.AppendCallback([leavingObject] {
      if (engine::GameObject* go = leavingObject.get()) engine::DestroyImmediate(go);
    });
  }

  if (layerIndex >= 0 && layerIndex < layerCount()) {
    engine::Transform* parent = decalParent ? decalParent.get() : transform();
    PaintDecal* arriving = TarsinExtra::ObjectUtils::InstantiatePrefab(decalTemplate, parent);
    if (arriving) {
      currentDecal_ = arriving;
      std::erase_if(decalObjects_, [](const engine::Ref<engine::GameObject>& go) { return !go; });
      decalObjects_.emplace_back(arriving->gameObject());
      TarsinExtra::ObjectExtensions::ResetToIdentity(arriving->transform());
      arriving->SetPaintTexture(currentPaints_.get(), true);
      DecalData* layer = layers_[static_cast<std::size_t>(layerIndex)];
      arriving->SetMask(layer ? layer->texture : nullptr);
      arriving->SetPaintUseMask(false);
      sequence.Append(arriving->ComeInTween());
    } else {
      engine::Debug::LogError("WoodPainter: no decal template to copy for layer " + std::to_string(layerIndex), this);
    }
  }

  if (onTransitionComplete) sequence.AppendCallback(std::move(onTransitionComplete));
}

void WoodPainter::DestroyTextures() {
  totalPaints_.reset();
  currentPaints_.reset();
  glossyPaints_.reset();
}

void WoodPainter::OnDestroy() {
  engine::tweens::Kill(this);
  // Decals under this object go with it; those under a parent elsewhere
  // would outlive the painter (a leaving one loses its destroy step with the
  // hand-over), so they go at the end of the frame.
  for (const engine::Ref<engine::GameObject>& decal : decalObjects_) {
    engine::GameObject* go = decal.get();
    if (!go) continue;
    bool below = false;
    for (const engine::GameObject* up = go; up && !below; up = up->parent()) below = up == gameObject();
    if (!below) engine::Destroy(go);
  }
  decalObjects_.clear();
  DestroyTextures();
}

}  // namespace WoodPainting
