// Anchors, pivots and offsets inside a parent rectangle, and the screen
// corners they give under a canvas scaled from 1080 x 1920.

#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using uitest::UiTest;

// Builds rectangles through the fixture, sets anchors, pivot, position and size through the
// setters, then reads back the values derived from them. Most expected numbers are in canvas units
// measured from the pivot of the 400 x 200 parent, which is its centre, so its edges lie at -200
// and 200 across and at -100 and 100 up. The world corner test instead changes the screen size and
// expects pixels. Later steps in a test start from the pose the earlier ones left, so their order
// matters.
class RectTransformTest : public UiTest {
 protected:
  // A 400 x 200 parent centred on the canvas.
  RectTransform* Parent() { return MakeRect("Parent", root(), {0.5f, 0.5f}, {0, 0}, {400, 200}); }
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;             // local, pivot at the origin
    // The anchor point plus the anchored position: in the bottom-left case (-200, -100) + (5, 6) =
    // (-195, -94).
    Vector2 localPosition;  // pivot relative to the parent's pivot
    // Distances of the lower-left and upper-right corners from their own anchors. Centred case:
    // (10, 20) - (50, 25) = (-40, -5), and (10, 20) + (50, 25) = (60, 45).
    Vector2 offsetMin, offsetMax;
  };
  // The size is the span between the anchors plus the size delta, so the stretched case gives 400
  // - 20 = 380 by 200 - 40 = 160.
  const std::vector<Case> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50},
       Rect(-50, -25, 100, 50), {10, 20}, {-40, -5}, {60, 45}},
      {"bottom-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {30, 40},
       Rect(0, 0, 30, 40), {-195, -94}, {5, 6}, {35, 46}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50},
       Rect(-50, -50, 50, 50), {190, 90}, {-60, -60}, {-10, -10}},
      {"full stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
       Rect(-190, -80, 380, 160), {0, 0}, {10, 20}, {-10, -20}},
      {"horizontal stretch at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30},
       Rect(-200, -30, 400, 30), {0, 95}, {0, -35}, {0, -5}},
  };
  RectTransform* parent = Parent();
  for (const Case& c : cases) {
    RectTransform* rect = MakeRect(c.name, parent, {0.5f, 0.5f}, {}, {});
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    // Position and size are written after the anchors and pivot, because both are measured against
    // them.
    rect->SetAnchoredPosition(c.anchoredPosition);
    rect->SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(rect->rect(), c.rect) << c.name;
    EXPECT_EQ(Vector2(rect->localPosition()), c.localPosition) << c.name;
    EXPECT_EQ(rect->offsetMin(), c.offsetMin) << c.name;
    EXPECT_EQ(rect->offsetMax(), c.offsetMax) << c.name;
  }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsRoundTrip) {
  RectTransform* rect = MakeRect("Child", Parent(), {0, 0}, {}, {});
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin({12, 8});
  rect->SetOffsetMax({-4, -16});
  // The insets come off the parent's size: 400 - 12 - 4 = 384 and 200 - 8 - 16 = 176.
  EXPECT_EQ(rect->rect().size(), Vector2(384, 176));
  EXPECT_EQ(rect->offsetMin(), Vector2(12, 8));
  EXPECT_EQ(rect->offsetMax(), Vector2(-4, -16));

  // Top sets the vertical axis and Right the horizontal one. The size check below needs both, so
  // the second call must leave the height of 50 alone.
  rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 50);
  rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 70);
  // The top edge 30 below the parent's top (100), the right edge 10 in from 200.
  const auto corners = rect->GetLocalCorners();
  // Corner 2 is the upper right, relative to the pivot; adding the local position moves it into
  // the parent's space.
  EXPECT_EQ(Vector2(rect->localPosition()) + Vector2(corners[2]), Vector2(190, 70));
  EXPECT_EQ(rect->rect().size(), Vector2(70, 50));

  rect->SetAnchors({0, 0}, {1, 0});
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  EXPECT_FLOAT_EQ(rect->rect().width(), 150);
  // The anchors span the parent's full width of 400, so a width of 150 needs a delta of 150 - 400
  // = -250.
  EXPECT_FLOAT_EQ(rect->sizeDelta().x, -250);
}

TEST_F(RectTransformTest, WorldCornersAreScreenPixelsAtEitherResolution) {
  struct Case {
    int width, height;
    Vector3 bottomLeft, topRight;
  };
  // A 200 x 100 panel pinned 20 units in from the canvas's top-right corner.
  const std::vector<Case> cases = {
      {540, 960, {430, 900, 0}, {530, 950, 0}},
      {1080, 1920, {860, 1800, 0}, {1060, 1900, 0}},
  };
  RectTransform* panel = MakeRect("Panel", root(), {1, 1}, {-20, -20}, {200, 100});
  panel->SetPivot({1, 1});
  // Written again after the pivot moves to the corner, so that -20 measures the panel's corner and
  // not its centre.
  panel->SetAnchoredPosition({-20, -20});
  for (const Case& c : cases) {
    // The panel is not rebuilt for the new size. At 540 wide the scale is 0.5, so the upper-right
    // corner lands at (1080 - 20) / 2 = 530 and (1920 - 20) / 2 = 950.
    engine::Screen::SetSize(c.width, c.height);
    const auto corners = panel->GetWorldCorners();
    EXPECT_EQ(corners[0], c.bottomLeft) << c.width;
    EXPECT_EQ(corners[2], c.topRight) << c.width;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), static_cast<float>(c.width) / 1080.0f);
  }
}

TEST_F(RectTransformTest, ParentResizeMovesChildrenAndAStretchedChildFollows) {
  RectTransform* parent = Parent();
  RectTransform* corner = MakeRect("Corner", parent, {1, 1}, {-10, -10}, {20, 20});
  RectTransform* stretched = MakeRect("Stretched", parent, {0, 0}, {}, {});
  stretched->SetAnchors({0, 0}, {1, 1});
  stretched->SetSizeDelta({0, 0});

  parent->SetSizeDelta({600, 300});
  // The upper-right anchor moves from (200, 100) to (300, 150), and the offset of -10 on both axes
  // stays.
  EXPECT_EQ(Vector2(corner->localPosition()), Vector2(290, 140));
  EXPECT_EQ(stretched->rect().size(), Vector2(600, 300));
}

TEST_F(RectTransformTest, OutsideMovesAreReadBackAndReparentingKeepsTheChosenPose) {
  RectTransform* parent = Parent();
  RectTransform* rect = MakeRect("Moved", parent, {0, 0}, {10, 10}, {20, 20});
  // A tween writes the local position; the anchored position follows it.
  rect->SetLocalPosition({-150, -50, 0});
  // The anchor is the parent's lower-left corner, (-200, -100), so (-150, -50) lies (50, 50) from
  // it.
  EXPECT_EQ(rect->anchoredPosition(), Vector2(50, 50));

  RectTransform* other = MakeRect("Other", root(), {0.5f, 0.5f}, {300, 0}, {100, 100});
  // Taken before the move, because the local and anchored values change under the new parent while
  // this one must not.
  const Vector3 world = rect->position();
  rect->SetParent(other, true);
  EXPECT_EQ(rect->position(), world);

  // Keeping the local values means keeping the anchored ones, placed
  // against the new parent's anchors (its lower-left corner here).
  const Vector2 anchored = rect->anchoredPosition();
  rect->SetParent(parent, false);
  EXPECT_EQ(rect->anchoredPosition(), anchored);
  // Under the other parent the anchored position is (-400, 0), so back here the local position
  // becomes (-600, -100) and the rectangle moves on the screen.
  EXPECT_EQ(Vector2(rect->localPosition()), Vector2(-200, -100) + anchored);
}

}  // namespace
