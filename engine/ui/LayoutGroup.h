#pragma once
// Layout groups: place the active children of their object that do not
// ignore layout. LayoutGroup holds what every group shares (padding, child
// alignment, the children found by the last horizontal pass, the sizes it
// reports as a layout element); the horizontal and vertical groups lay the
// children out in a row or a column with spacing, optionally controlling the
// children's sizes and expanding them into free space.
//
// Children are placed from the parent's left and top edges, so a group
// anchors every child it places to its upper-left corner on the axes it sets.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  RectTransform* rectTransform() const;
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

 protected:
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // Where content of `requiredSpaceWithoutPadding` starts on an axis, by
  // the padding and the child alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  // Places a child `pos` from the left (axis 0) or top (axis 1) edge, with
  // `size`, or keeping its current size when size is below 0.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);

 private:
  std::vector<RectTransform*> rectChildren_;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
  float ChildScale(const RectTransform* child, int axis) const;
  std::vector<RectTransform*> Arranged() const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

}  // namespace engine
