#pragma once
// LayoutRebuilder: runs the layout of a tree at once. For the rectangle and
// everything below it that is active: every element's horizontal input,
// children before parents; every controller's horizontal layout, parents
// before children (size fitters before groups on one object); then the same
// two passes for the vertical axis.

namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
};

}  // namespace engine
