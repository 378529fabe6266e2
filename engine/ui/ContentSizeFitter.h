#pragma once
// ContentSizeFitter: sizes its own rectangle to the minimum or preferred
// size that the layout elements on its object report (a layout group's
// content, a text's extent), on each axis that is not left unconstrained.

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  void Fit(int axis);
};

}  // namespace engine
