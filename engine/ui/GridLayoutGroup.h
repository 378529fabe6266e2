#pragma once
// GridLayoutGroup: places children in cells of one size, filling rows
// (startAxis Horizontal) or columns from a start corner. The number of
// columns or rows is fixed by the constraint or, when flexible, as many as
// fit in the rectangle. The grid as a whole sits by the child alignment.

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // at least 1 is used

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  int FittingCells(int axis) const;
  void SetCellPositions();
};

}  // namespace engine
