// Layout groups placing children, size fitters and layout elements, rebuilt
// at once.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using uitest::UiTest;

// Builds a group with a few children, runs layout and compares where the children end up with
// positions worked out by hand. Group and Children make the objects, the test sets the layout
// fields, and InParent turns a child's rectangle into the group's space, where y grows upwards and
// the top edge is 250. Most tests call LayoutRebuilder themselves after the last change and read
// the result at once; the last one leaves layout to the frame run by Step. The table-driven tests
// build and destroy a group for each case, so no settings carry over.
class LayoutGroupTest : public UiTest {
 protected:
  // A 300 x 500 group centred on the canvas: its local space runs from
  // (-150, -250) to (150, 250).
  RectTransform* Group() { return MakeRect("Group", root(), {0.5f, 0.5f}, {0, 0}, {300, 500}); }

  // Children whose layout element prefers `preferred` and whose own size
  // is `own`.
  std::vector<RectTransform*> Children(RectTransform* group, int count, Vector2 preferred, Vector2 own) {
    // The elements set only preferred sizes, so a child's minimum stays 0. The squeezed row and
    // the fitter's minimum width both depend on that.
    std::vector<RectTransform*> children;
    for (int i = 0; i < count; ++i) {
      RectTransform* child = MakeRect("Child" + std::to_string(i), group, {0.5f, 0.5f}, {0, 0}, own);
      auto* element = child->gameObject()->AddComponent<engine::LayoutElement>();
      element->SetPreferredWidth(preferred.x);
      element->SetPreferredHeight(preferred.y);
      children.push_back(child);
    }
    return children;
  }

  // A child's rectangle in its parent's local space.
  static Rect InParent(const RectTransform* child) {
    const Rect r = child->rect();
    // rect() is relative to the child's own pivot and localPosition() is where that pivot lies in
    // the parent, so their sum gives the corner in the parent's space.
    return Rect(Vector2(child->localPosition()) + r.min(), r.size());
  }
};

struct LineCase {
  const char* name;
  bool vertical;
  // Left and right come first: {0, 20, 0, 0} moves the right edge of the content from 150 to 130.
  engine::RectOffset padding;
  float spacing;
  TextAnchor alignment;
  bool controlSize;
  bool forceExpand;
  Vector2 preferred;           // of every child
  // Holds one entry per child in sibling order; the loop indexes it by child, so each case needs
  // three.
  std::vector<Rect> expected;  // xMin, yMin, width, height in the group's space
};

// Compares with a tolerance because widths such as 280 / 3 have no exact float value.
void ExpectNear(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.xMin(), expected.xMin(), 1e-3) << what;
  EXPECT_NEAR(actual.yMin(), expected.yMin(), 1e-3) << what;
  EXPECT_NEAR(actual.width(), expected.width(), 1e-3) << what;
  EXPECT_NEAR(actual.height(), expected.height(), 1e-3) << what;
}

TEST_F(LayoutGroupTest, RowsAndColumnsByPaddingSpacingAndAlignment) {
  // In the first column the content starts at 250 - 20 = 230, so child 0 has yMin 230 - 50 = 180
  // and child 1 has 180 - 5 - 50 = 125. Expansion shares out what is left: 500 - 40 of padding -
  // 160 of content is 300, so each child grows by 100 to a height of 150.
  const std::vector<LineCase> cases = {
      {"column, upper left", true, {10, 10, 20, 20}, 5, TextAnchor::UpperLeft, true, false, {100, 50},
       {Rect(-140, 180, 100, 50), Rect(-140, 125, 100, 50), Rect(-140, 70, 100, 50)}},
      {"column, middle centre", true, {10, 10, 20, 20}, 5, TextAnchor::MiddleCenter, true, false, {100, 50},
       {Rect(-50, 30, 100, 50), Rect(-50, -25, 100, 50), Rect(-50, -80, 100, 50)}},
      {"column, expanded into the free space", true, {10, 10, 20, 20}, 5, TextAnchor::UpperLeft, true, true, {100, 50},
       {Rect(-140, 80, 280, 150), Rect(-140, -75, 280, 150), Rect(-140, -230, 280, 150)}},
      {"column, own sizes, upper right", true, {10, 10, 20, 20}, 5, TextAnchor::UpperRight, false, false, {100, 50},
       {Rect(80, 190, 60, 40), Rect(80, 145, 60, 40), Rect(80, 100, 60, 40)}},
      {"row, lower left", false, {0, 0, 0, 0}, 10, TextAnchor::LowerLeft, true, false, {80, 50},
       {Rect(-150, -250, 80, 50), Rect(-60, -250, 80, 50), Rect(30, -250, 80, 50)}},
      {"row, middle right inside its padding", false, {0, 20, 0, 0}, 10, TextAnchor::MiddleRight, true, false,
       {80, 50}, {Rect(-130, -25, 80, 50), Rect(-40, -25, 80, 50), Rect(50, -25, 80, 50)}},
      // 320 preferred in 300: each child gets the same share of the way
      // from its minimum (0) to its preferred size: (300 - 20) / 300.
      {"row, squeezed below its preferred size", false, {0, 0, 0, 0}, 10, TextAnchor::UpperLeft, true, false,
       {100, 50}, {Rect(-150, 200, 280.0f / 3, 50), Rect(-150 + 280.0f / 3 + 10, 200, 280.0f / 3, 50),
                   Rect(-150 + 560.0f / 3 + 20, 200, 280.0f / 3, 50)}},
  };
  for (const LineCase& c : cases) {
    RectTransform* group = Group();
    // The row and column groups are different types, so one branch is cast to the common base to
    // give the conditional a single type.
    engine::HorizontalOrVerticalLayoutGroup* layout =
        c.vertical ? static_cast<engine::HorizontalOrVerticalLayoutGroup*>(
                         group->gameObject()->AddComponent<engine::VerticalLayoutGroup>())
                   : group->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->padding = c.padding;
    layout->spacing = c.spacing;
    layout->childAlignment = c.alignment;
    layout->childControlWidth = layout->childControlHeight = c.controlSize;
    layout->childForceExpandWidth = layout->childForceExpandHeight = c.forceExpand;
    // The children's own size of 60 x 40 differs from each preferred size in the table, so the
    // result shows which of the two the group used. With controlSize off, the own size stays.
    const auto children = Children(group, 3, c.preferred, {60, 40});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    for (std::size_t i = 0; i < children.size(); ++i)
      ExpectNear(InParent(children[i]), c.expected[i], std::string(c.name) + " #" + std::to_string(i));
    // Removes the group and its children at once, before the next case builds new ones under the
    // same root.
    engine::DestroyImmediate(group->gameObject());
  }
}

TEST_F(LayoutGroupTest, AnInactiveOrIgnoringChildTakesNoPlace) {
  RectTransform* group = Group();
  auto* layout = group->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->childForceExpandHeight = false;
  const auto children = Children(group, 3, {100, 50}, {60, 40});
  children[0]->gameObject()->SetActive(false);
  children[1]->GetComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
  // The third child sits at the very top. A 50-high slot kept for either of the others would push
  // it down to 200.
  EXPECT_EQ(InParent(children[2]).yMax(), 250);
}

struct GridCase {
  const char* name;
  engine::GridLayoutGroup::Constraint constraint;
  engine::GridLayoutGroup::Corner corner;
  engine::GridLayoutGroup::Axis axis;
  TextAnchor alignment;
  float spacingX;
  // Corners are given as xMin and yMax.
  std::vector<Vector2> topLeft;  // of children 0, 1, 2 and 4
};

TEST_F(LayoutGroupTest, GridCellsByConstraintCornerAndAxis) {
  using Grid = engine::GridLayoutGroup;
  // With 100 x 50 cells and 10 x 5 spacing, columns are 110 apart and rows 55. Five children in
  // two columns make a block of 210 x 160, so centring puts its top left at (-105, 80). Starting
  // from the lower right reverses the filling order, but the block itself stays aligned to the
  // upper left.
  const std::vector<GridCase> cases = {
      {"two columns from the upper left", Grid::Constraint::FixedColumnCount, Grid::Corner::UpperLeft,
       Grid::Axis::Horizontal, TextAnchor::UpperLeft, 10, {{-150, 250}, {-40, 250}, {-150, 195}, {-150, 140}}},
      {"centred as a block", Grid::Constraint::FixedColumnCount, Grid::Corner::UpperLeft, Grid::Axis::Horizontal,
       TextAnchor::MiddleCenter, 10, {{-105, 80}, {5, 80}, {-105, 25}, {-105, -30}}},
      {"from the lower right", Grid::Constraint::FixedColumnCount, Grid::Corner::LowerRight, Grid::Axis::Horizontal,
       TextAnchor::UpperLeft, 10, {{-40, 140}, {-150, 140}, {-40, 195}, {-40, 250}}},
      {"two rows filled column by column", Grid::Constraint::FixedRowCount, Grid::Corner::UpperLeft,
       Grid::Axis::Vertical, TextAnchor::UpperLeft, 10, {{-150, 250}, {-150, 195}, {-40, 250}, {70, 250}}},
      // Exactly three 100-wide cells fit in 300 without spacing.
      {"as many columns as fit", Grid::Constraint::Flexible, Grid::Corner::UpperLeft, Grid::Axis::Horizontal,
       TextAnchor::UpperLeft, 0, {{-150, 250}, {-50, 250}, {50, 250}, {-50, 195}}},
  };
  for (const GridCase& c : cases) {
    RectTransform* group = Group();
    auto* grid = group->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {c.spacingX, 5};
    grid->constraint = c.constraint;
    // The flexible case gets this count too, yet its expected positions show three columns: the
    // width decides there.
    grid->constraintCount = 2;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->childAlignment = c.alignment;
    // The children prefer and have 10 x 10, so the 100 x 50 checked below can only come from
    // cellSize.
    const auto children = Children(group, 5, {10, 10}, {10, 10});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // Child 4 is the one that opens the third row or column in the fixed-count cases.
    const std::size_t picks[] = {0, 1, 2, 4};
    for (std::size_t k = 0; k < 4; ++k) {
      const Rect r = InParent(children[picks[k]]);
      EXPECT_EQ(Vector2(r.xMin(), r.yMax()), c.topLeft[k]) << c.name << " child " << picks[k];
      EXPECT_EQ(r.size(), Vector2(100, 50)) << c.name;
    }
    engine::DestroyImmediate(group->gameObject());
  }
}

TEST_F(LayoutGroupTest, AFitterSizesTheGroupToItsContent) {
  RectTransform* group = Group();
  auto* layout = group->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {10, 10, 20, 20};
  layout->spacing = 5;
  layout->childForceExpandHeight = false;
  auto* fitter = group->gameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  fitter->horizontalFit = engine::ContentSizeFitter::FitMode::MinSize;
  const auto children = Children(group, 3, {100, 50}, {60, 40});
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
  // The minimum width is just the side padding, 10 + 10. The preferred height is 40 of padding,
  // three children of 50 and two gaps of 5, which makes 200 in place of the original 500.
  EXPECT_EQ(group->rect().size(), Vector2(20, 40 + 150 + 10));
  // The children are placed inside the fitted size, from its new top edge.
  EXPECT_EQ(InParent(children[0]).yMax(), group->rect().yMax() - 20);
}

TEST_F(LayoutGroupTest, TheCanvasRunsLayoutBeforeDrawingAndHitTests) {
  RectTransform* group = Group();
  auto* layout = group->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->childForceExpandHeight = false;
  const auto children = Children(group, 2, {100, 50}, {60, 40});
  // No rebuild is requested here, so the frame has to run the layout by itself.
  Step();
  EXPECT_EQ(InParent(children[1]).yMax(), 200);
  // Changing a preferred height must be enough for the next frame to lay the group out again: the
  // second child's top moves from 250 - 50 to 250 - 80.
  children[0]->GetComponent<engine::LayoutElement>()->SetPreferredHeight(80);
  Step();
  EXPECT_EQ(InParent(children[1]).yMax(), 170);
}

}  // namespace
