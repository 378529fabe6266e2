/*
 * Keeps a value per cell, a pixel buffer and running totals, so ratios are read without scanning
 * the cells. Mask and SetFreeMasked move the totals by the difference between a cell's new and old
 * value. Pixel changes stay in memory until Apply or TryApply uploads them: Modify lends the
 * buffer to a callback, which can call Mask on it, and marks the mask dirty if it does not upload.
 * After Destroy the cell values and totals go on working without a texture.
 */
#include "foundation/texture/TextureMask.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace TarsinExtra {

using engine::Color32;
using engine::Mathf;

namespace {

std::uint8_t Scaled(std::uint8_t channel, float a) {
  return static_cast<std::uint8_t>(std::clamp(Mathf::SaturatingToInt(channel * a), 0, 255));
}

// size * size, saturated instead of overflowing.
int CellCount(int size) {
  // The product is formed in 64 bits: a size of 50,000 would give 2,500,000,000 and is held at
  // 2,147,483,647.
  const std::int64_t cells = static_cast<std::int64_t>(size) * size;
  return static_cast<int>(std::min<std::int64_t>(cells, std::numeric_limits<int>::max()));
}

}  // namespace

TextureMask::TextureMask(int size, float maxRatio, std::optional<engine::Color> clearColor)
    : TextureMask(size, size, CellCount(size), maxRatio, clearColor) {}

// Members are initialised in declaration order, so clearColor_ and tex_ must stay declared before
// pixels_, which reads both. The buffer takes its size from the texture itself, so it matches what
// Apply hands over.
TextureMask::TextureMask(int w, int h, int l, float maxRatio, std::optional<engine::Color> clearCol)
    : width_(w),
      height_(h),
      length_(l),
      clearColor_(clearCol.value_or(engine::Color::clear)),
      fullMaskThreshold_(maxRatio),
      tex_(std::make_unique<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false)),
      pixels_(static_cast<std::size_t>(tex_->width()) * static_cast<std::size_t>(tex_->height()),
              Color32(clearColor_)),
      masked_(static_cast<std::size_t>(std::max(l, 0)), 0.0f) {
  Apply();
}

float TextureMask::maskedRatio() const {
  if (length_ <= 0) return 0.0f;
  if (freeMaskCount_ == static_cast<float>(length_)) return 1.0f;
  // Free cells are in both totals: of 10 cells with 2 free and 4 others fully masked, the ratio is
  // (6 - 2) / (10 - 2) = 0.5. The test above keeps the divisor from being 0.
  return Mathf::Clamp01((cachedMaskedCount_ - freeMaskCount_) / (static_cast<float>(length_) - freeMaskCount_));
}

float TextureMask::fullMaskedRatio() const {
  if (fullMaskThreshold_ == 0.0f) return 1.0f;
  return Mathf::Clamp01(maskedRatio() / fullMaskThreshold_);
}

void TextureMask::Reset() {
  std::fill(pixels_.begin(), pixels_.end(), Color32(clearColor_));
  Apply();
  std::fill(masked_.begin(), masked_.end(), 0.0f);
  cachedMaskedCount_ = 0;
  freeMaskCount_ = 0;
  dirty_ = true;
}

void TextureMask::SetFreeMasked(int i) {
  if (!CheckCell("SetFreeMasked", i)) return;
  float& value = masked_[static_cast<std::size_t>(i)];
  // A cell at 0 adds 1 to both totals, and a repeated call adds 0.
  cachedMaskedCount_ += 1.0f - value;
  freeMaskCount_ += 1.0f - value;
  value = 1.0f;
}

void TextureMask::Modify(const std::function<void(std::span<Color32>)>& action, bool apply) {
  if (action) action(pixels_);
  if (apply) {
    Apply();
  } else {
    dirty_ = true;
  }
}

void TextureMask::Mask(std::span<Color32> pixels, int i, float m, MaskOperation op) {
  if (!CheckCell("Mask", i)) return;
  float& value = masked_[static_cast<std::size_t>(i)];
  const float old = value;
  float combined = m;
  switch (op) {
    case MaskOperation::Set: break;
    case MaskOperation::Shift: combined = old + m; break;
    case MaskOperation::Max: combined = std::max(m, old); break;
    case MaskOperation::Min: combined = std::min(m, old); break;
  }
  // Limiting after the combination keeps the total exact: 0.8 shifted by 0.5 is stored as 1, so
  // the count rises by 0.2 and not by 0.5.
  const float a = Mathf::Clamp01(combined);
  // A span shorter than the mask only skips the pixel write; the cell and the total still change.
  if (static_cast<std::size_t>(i) < pixels.size()) {
    pixels[static_cast<std::size_t>(i)] = {Scaled(MaskedColor.r, a), MaskedColor.g, MaskedColor.b,
                                           Scaled(MaskedColor.a, a)};
  }
  cachedMaskedCount_ += a - old;
  value = a;
}

float TextureMask::GetMask(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= masked_.size()) return 0.0f;
  return masked_[static_cast<std::size_t>(i)];
}

bool TextureMask::GetIndex(int x, int y, int& i) const {
  const std::int64_t index = static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * width_;
  i = static_cast<int>(index);
  // x is tested as well as the index, because x equal to the width would name the first cell of
  // the next row. The output i is written even on false and means a cell only on true.
  return x >= 0 && x < width_ && y >= 0 && y < height_ && index >= 0 && index < length_;
}

void TextureMask::Apply() {
  if (!tex_) return;
  tex_->SetPixels32(pixels_);
  tex_->Apply(false);
}

bool TextureMask::TryApply() {
  if (!dirty_) return false;
  // Only this call clears the flag; a direct Apply leaves it set.
  dirty_ = false;
  Apply();
  return true;
}

void TextureMask::Destroy() { tex_.reset(); }

bool TextureMask::CheckCell(const char* operation, int i) const {
  // The bound is the stored cell list, so a mask built with a negative length refuses every index.
  if (i >= 0 && static_cast<std::size_t>(i) < masked_.size()) return true;
  engine::Debug::LogError(std::string("TextureMask.") + operation + ": no cell " + std::to_string(i) + " in " +
                          std::to_string(masked_.size()));
  return false;
}

}  // namespace TarsinExtra
