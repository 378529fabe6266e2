#pragma once
// Where content sits inside a rectangle: nine anchors, rows from the top.

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalAlignment(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom: the fraction of free space above the content.
constexpr float VerticalAlignmentFromTop(TextAnchor anchor) {
  return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace engine
