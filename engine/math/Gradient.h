#pragma once
// Colour gradient over [0, 1] from separate colour and alpha keys. Blend
// interpolates between the surrounding keys; Fixed takes the first key at
// or after t. Before the first key and after the last the end keys hold.

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0;
  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(Color keyColor, float keyTime) : color(keyColor), time(keyTime) {}
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float keyAlpha, float keyTime) : alpha(keyAlpha), time(keyTime) {}
};

enum class GradientMode { Blend, Fixed };

class Gradient {
 public:
  // White and opaque from 0 to 1.
  Gradient();

  // t is clamped to [0, 1]. No colour keys give white, no alpha keys alpha 1.
  Color Evaluate(float time) const;

  // Keys are sorted by time (equal times keep their order).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  GradientMode mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
