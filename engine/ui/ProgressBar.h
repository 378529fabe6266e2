#pragma once
// ProgressBar: a rounded track with a fill that grows from its left end.
// The fill is a pill inset by `padding`: at a value above 0 it is at least
// as wide as it is high (a dot, never a squashed sliver) and at 1 it fills
// the track; at 0 it is hidden. The fill is laid out again after Update
// whenever the value or the track's width has changed.
//
// Made by kit::AddProgressBar (UiKit.h), which builds the track and fill.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ProgressBar final : public Behaviour {
 public:
  Ref<RectTransform> fill;  // a child of this object's rectangle
  float padding = 8;        // reference units between track and fill

  float value() const { return value_; }
  // Clamped to 0..1 (NaN gives 0); the fill follows at once.
  void SetValue(float value);

  void OnEnable() override { Layout(); }
  void LateUpdate() override;

 private:
  void Layout();

  float value_ = 0;
  float laidValue_ = -1;
  float laidWidth_ = -1;
};

}  // namespace engine
