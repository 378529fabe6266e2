/*
 * Lays children out in equal cells over four passes: two report the size the grid wants, one sets
 * the children's sizes and the last places them. The horizontal passes have to come before the
 * vertical ones, because a flexible grid derives its row count from the columns that fit the
 * rectangle's current width. Placement works out columns and rows again from the constraint and
 * the final rectangle.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Rounds up for positive b: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

int GridLayoutGroup::FittingCells(int axis) const {
  const float step = cellSize[axis] + spacing[axis];
  const int count = static_cast<int>(rectChildren().size());
  // A step of zero or less cannot be divided by meaningfully, so all children count as fitting on
  // one line.
  if (step <= 0) return std::max(1, count);
  // n cells take n sizes but only n - 1 gaps, so one spacing is added before dividing by the step.
  // With 320 inside, cells of 100 and spacing 10, 330.001 / 110 gives 3.
  const float inner = rectTransform()->rect().size()[axis] -
                      static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  // The small allowance keeps a rectangle that is an exact multiple from
  // losing a cell to rounding.
  return std::max(1, Mathf::FloorToInt((inner + spacing[axis] + 0.001f) / step));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  const int fixed = std::max(1, constraintCount);
  int minColumns = 1;
  int preferredColumns = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      minColumns = preferredColumns = fixed;
      break;
    case Constraint::FixedRowCount:
      minColumns = preferredColumns = std::max(1, CeilDiv(count, fixed));
      break;
    case Constraint::Flexible:
      minColumns = 1;
      // Prefers a grid close to square: 10 children have a root of about 3.16 and ask for 4
      // columns.
      preferredColumns = std::max(1, Mathf::CeilToInt(std::sqrt(static_cast<float>(count))));
      break;
  }
  const float pad = static_cast<float>(padding.horizontal());
  // Each column is counted with its gap, then the gap after the last one is taken off: 3 columns
  // of 100 with spacing 10 need 330 - 10 = 320 plus padding.
  SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                        pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren().size());
  const int fixed = std::max(1, constraintCount);
  int minRows = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      minRows = std::max(1, CeilDiv(count, fixed));
      break;
    case Constraint::FixedRowCount:
      minRows = fixed;
      break;
    case Constraint::Flexible:
      minRows = std::max(1, CeilDiv(count, FittingCells(0)));
      break;
  }
  const float space = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // Widths only; positions need the height, which is known in the vertical pass.
  for (RectTransform* child : rectChildren()) {
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta(cellSize);
  }
}

void GridLayoutGroup::SetLayoutVertical() { SetCellPositions(); }

void GridLayoutGroup::SetCellPositions() {
  const auto& children = rectChildren();
  const int count = static_cast<int>(children.size());
  // With no children the upper bounds of the clamps below would be 0, under their lower bound of
  // 1, which std::clamp does not allow.
  if (count == 0) return;
  const int fixed = std::max(1, constraintCount);
  int columns = 1;
  int rows = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = fixed;
      rows = std::max(1, CeilDiv(count, columns));
      break;
    case Constraint::FixedRowCount:
      rows = fixed;
      columns = std::max(1, CeilDiv(count, rows));
      break;
    case Constraint::Flexible:
      columns = FittingCells(0);
      rows = FittingCells(1);
      break;
  }

  const bool rowsFirst = startAxis == Axis::Horizontal;
  const int perLine = rowsFirst ? columns : rows;
  // Counts only the lines and cells really occupied, so the alignment centres the visible block
  // and not the full capacity. With 5 children filling rows of 4 and room for 6 rows, this gives 4
  // columns and 2 rows.
  const int usedColumns = rowsFirst ? std::clamp(columns, 1, count) : std::clamp(columns, 1, CeilDiv(count, perLine));
  const int usedRows = rowsFirst ? std::clamp(rows, 1, CeilDiv(count, perLine)) : std::clamp(rows, 1, count);
  const Vector2 required(static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                         static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y);
  const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

  for (int i = 0; i < count; ++i) {
    // Filling rows of 4, child 5 lands in column 1, row 1. Starting from the right then mirrors
    // the column within the used ones, to 4 - 1 - 1 = 2.
    int column = rowsFirst ? i % perLine : i / perLine;
    int row = rowsFirst ? i / perLine : i % perLine;
    if (fromRight) column = usedColumns - 1 - column;
    if (fromBottom) row = usedRows - 1 - row;
    SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0,
                      start.x + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x);
    SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1,
                      start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
  }
}

}  // namespace engine
