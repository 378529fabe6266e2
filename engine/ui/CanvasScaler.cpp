/*
 * Turns a screen size into one scale factor, either the fixed one or one worked out from the width
 * and height ratios to the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  // Past this check both ratios are positive, which the logarithms below need.
  if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1.0f;
  const float widthRatio = screenSize.x / referenceResolution.x;
  const float heightRatio = screenSize.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return Mathf::Min(widthRatio, heightRatio);
    case ScreenMatchMode::Shrink:
      return Mathf::Max(widthRatio, heightRatio);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space keeps the scale symmetric: halfway between a
  // ratio of 2 and 0.5 is 1, not 1.25.
  const float t = Mathf::Clamp01(matchWidthOrHeight);
  // For a 2160 by 1920 screen on the default reference the ratios are 2 and 1; t = 0.5 blends the
  // logs 1 and 0 to 0.5, giving about 1.41.
  const float logScale = Mathf::LerpUnclamped(std::log2(widthRatio), std::log2(heightRatio), t);
  return std::exp2(logScale);
}

}  // namespace engine
