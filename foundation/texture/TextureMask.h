#pragma once
// A per-cell coverage mask (0 to 1) mirrored into a red RGBA32 texture: a
// cell masked by a shows (a*255, 0, 0, a*255), truncated. Cells marked free
// count as masked from the start and are left out of the masked ratio.
//
// The pixels are kept in the mask's own 8-bit buffer, handed to Modify's
// action; Apply copies them into the texture and uploads it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"

namespace TarsinExtra {

class TextureMask {
 public:
  enum class MaskOperation : int { Set = 0, Shift = 1, Max = 2, Min = 3 };

  static constexpr engine::Color32 MaskedColor{255, 0, 0, 255};

  // A size x size mask of size * size cells.
  explicit TextureMask(int size, float maxRatio = 1, std::optional<engine::Color> clearColor = std::nullopt);
  // A w x h texture over l cells (normally w * h); the pixels start at the
  // clear colour (transparent black by default) and are uploaded.
  TextureMask(int w, int h, int l, float maxRatio = 1, std::optional<engine::Color> clearCol = std::nullopt);

  int width() const { return width_; }
  int height() const { return height_; }
  int length() const { return length_; }
  engine::Color clearColor() const { return clearColor_; }
  float fullMaskThreshold() const { return fullMaskThreshold_; }
  // Null once destroyed.
  engine::Texture2D* tex() const { return tex_.get(); }
  bool dirty() const { return dirty_; }
  float cachedMaskedCount() const { return cachedMaskedCount_; }
  float freeMaskCount() const { return freeMaskCount_; }

  // (masked - free) / (cells - free), limited to [0, 1]; 0 without cells, 1
  // when every cell is free.
  float maskedRatio() const;
  // maskedRatio / fullMaskThreshold limited to [0, 1]; 1 for a threshold of 0.
  float fullMaskedRatio() const;
  bool fullyMasked() const { return maskedRatio() >= fullMaskThreshold_; }

  // Every pixel back to the clear colour and uploaded, every cell 0, both
  // counts 0, and dirty set.
  void Reset();
  // Counts cell i as masked and free; its pixel keeps its colour.
  void SetFreeMasked(int i);
  // Hands the pixel buffer to action (when given), then uploads when apply
  // is true, else marks the mask dirty.
  void Modify(const std::function<void(std::span<engine::Color32>)>& action, bool apply = false);
  // Combines m with cell i's value by op, limits it to [0, 1], and writes
  // cell i's pixel into `pixels`. Does not upload. A cell outside the mask
  // is logged and ignored.
  void Mask(std::span<engine::Color32> pixels, int i, float m = 1, MaskOperation op = MaskOperation::Set);
  // 0 for a cell outside the mask.
  float GetMask(int i) const;
  // i = x + y * width; true when (x, y) is on the texture and i a cell.
  bool GetIndex(int x, int y, int& i) const;
  void Apply();
  // Uploads and clears dirty when it was set.
  bool TryApply();
  void Destroy();

 private:
  bool CheckCell(const char* operation, int i) const;

  int width_;
  int height_;
  int length_;
  engine::Color clearColor_;
  float fullMaskThreshold_;
  std::unique_ptr<engine::Texture2D> tex_;
  std::vector<engine::Color32> pixels_;
  bool dirty_ = false;
  std::vector<float> masked_;
  float cachedMaskedCount_ = 0;
  float freeMaskCount_ = 0;
};

}  // namespace TarsinExtra
