/*
 * Sizes a bar's fill child from a clamped value. SetValue lays it out at once, while LateUpdate
 * repeats the work only when the value or track width differs from what Layout last recorded.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void ProgressBar::SetValue(float value) {
  value_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  Layout();
}

void ProgressBar::LateUpdate() {
  const auto* track = static_cast<const RectTransform*>(transform());
  if (value_ != laidValue_ || track->rect().width() != laidWidth_) Layout();
}

void ProgressBar::Layout() {
  if (!fill) return;
  const auto* track = static_cast<const RectTransform*>(transform());
  const float width = track->rect().width() - 2 * padding;
  const float height = track->rect().height() - 2 * padding;
  laidValue_ = value_;
  laidWidth_ = track->rect().width();
  fill->gameObject()->SetActive(value_ > 0);
  // From a dot of the fill's height at the smallest value to the whole track.
  const float dot = std::clamp(height, 0.0f, std::max(width, 0.0f));
  // With a track of 216 by 36 and padding 8, width is 200 and dot is 20, so value 0.5 gives 20 +
  // 180 * 0.5 = 110.
  const float fillWidth = dot + (std::max(width, 0.0f) - dot) * value_;
  fill->SetAnchors({0, 0}, {0, 1});
  fill->SetPivot({0, 0.5f});
  fill->SetAnchoredPosition({padding, 0});
  fill->SetSizeDelta({fillWidth, -2 * padding});
}

}  // namespace engine
