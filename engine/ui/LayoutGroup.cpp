/*
 * Measures and places a group's children one axis at a time. The horizontal input call gathers the
 * children and has to come first, because the vertical input and both placement calls reuse that
 * list. CalcAlongAxis stores the minimum, preferred and flexible totals of an axis, and
 * SetChildrenAlongAxis reads them back to share out the size the group really got. Rows and
 * columns run the same code and differ in the isVertical flag they pass.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Cleared before the early return, so no pointers from an earlier pass remain. The list holds
  // plain pointers and is refreshed only here.
  rectChildren_.clear();
  const RectTransform* self = rectTransform();
  if (!self) return;
  const int count = self->childCount();
  for (int i = 0; i < count; ++i) {
    auto* child = ComponentCast<RectTransform>(self->GetChild(i));
    if (!child || !child->gameObject()->activeInHierarchy() || LayoutUtility::IgnoresLayout(child)) continue;
    rectChildren_.push_back(child);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignmentFromTop(childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float padded = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const float available = rectTransform()->rect().size()[axis];
  const float surplus = available - padded;
  const float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
  // Size 200 with 10 of padding on each side and content 100 leaves a surplus of 80; at alignment
  // 0.5 the content starts at 10 + 40 = 50. When the content is too large the surplus is negative,
  // and any alignment above 0 moves the start back past the padding.
  return start + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  if (size < 0) size = child->rect().size()[axis];
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

float HorizontalOrVerticalLayoutGroup::ChildScale(const RectTransform* child, int axis) const {
  const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
  if (!useScale) return 1.0f;
  return axis == 0 ? child->localScale().x : child->localScale().y;
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Arranged() const {
  // Reverses a copy, since reversing the stored list would flip the order again on the next axis.
  std::vector<RectTransform*> children = rectChildren();
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  return children;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  if (controlSize) {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // Minimum equal to preferred means the group can neither shrink nor grow this child, only the
    // cell around it.
    min = child->rect().size()[axis];
    preferred = min;
    flexible = 0;
  }
  // Gives children without a flexible size an equal weight of 1, while a larger weight such as 3
  // is kept.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  // Across the group's direction the largest child counts; along it they add up.
  const bool alongOtherAxis = isVertical != (axis == 1);

  // Padding is counted from the start, so a group without children still reports its padding.
  float totalMin = combinedPadding;
  float totalPreferred = combinedPadding;
  float totalFlexible = 0;
  const auto& children = rectChildren();
  for (const RectTransform* child : children) {
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float scale = ChildScale(child, axis);
    if (alongOtherAxis) {
      totalMin = std::max(min * scale + combinedPadding, totalMin);
      totalPreferred = std::max(preferred * scale + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min * scale + spacing;
      totalPreferred += preferred * scale + spacing;
      totalFlexible += flexible;
    }
  }
  // Each child added one spacing, but there is one gap fewer than children: three of 50 with
  // spacing 10 add up to 180, less 10 is 170. An empty group added none, so nothing is taken off.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  // SetChildrenAlongAxis divides by preferred minus minimum and counts on it not being negative.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = rectTransform()->rect().size()[axis];
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = AlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical != (axis == 1);
  const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());

  if (alongOtherAxis) {
    const float innerSize = size - combinedPadding;
    for (RectTransform* child : Arranged()) {
      float min = 0, preferred = 0, flexible = 0;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      const float scale = ChildScale(child, axis);
      // Across the direction each child is fitted on its own. With an inner size of 180, minimum
      // 50 and preferred 100, it gets 100, or 180 when it is flexible.
      const float required = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
      const float start = GetStartOffset(axis, required * scale);
      if (controlSize) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its size and is aligned inside its cell: 40 wide in a cell of 100 at
        // alignment 0.5 moves by 30.
        const float offsetInCell = (required - child->rect().size()[axis]) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float flexibleMultiplier = 0;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0) {
      // With nothing flexible, the whole run of children is aligned as one block. The stored total
      // includes padding, which GetStartOffset adds itself, so it is taken out first.
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
    } else {
      // Space per unit of flexible weight: a surplus of 60 over weights 1 and 2 gives 20, so the
      // children grow by 20 and 40.
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  // Between the minimum and the preferred total every child gets the same
  // share of the way from its minimum to its preferred size.
  float minToPreferred = 0;
  // Equal totals would divide by zero, so the share stays 0. With minimum total 100, preferred
  // total 200 and size 150 the share is 0.5, and a child between 20 and 60 gets 40. Below the
  // minimum total the share clamps to 0 and the children overflow.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minToPreferred = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

  for (RectTransform* child : Arranged()) {
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float scale = ChildScale(child, axis);
    // The flexible part is nonzero only when the size exceeds the preferred total, so children
    // start growing after they have reached their preferred sizes.
    const float childSize = Mathf::Lerp(min, preferred, minToPreferred) + flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - child->rect().size()[axis]) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Moves on by the cell, not by the child's own size, so a child that keeps its size does not
    // shift the cells after it.
    pos += childSize * scale + spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Refills the child list that CalcAlongAxis is about to measure; in the other order it would
  // measure the previous children.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
// The children of a row run along axis 0, so on axis 1 the largest one decides the totals.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
// Axis 0 lies across a column, so each child is fitted to the width separately and spacing is not
// used.
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine
