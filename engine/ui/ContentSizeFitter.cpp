/*
 * Sizes the object's own rectangle on one axis at a time, asking the layout utility for the
 * minimum or preferred size and leaving unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  auto* rect = ComponentCast<RectTransform>(transform());
  if (mode == FitMode::Unconstrained || !rect) return;
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                              : LayoutUtility::GetPreferredSize(rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
