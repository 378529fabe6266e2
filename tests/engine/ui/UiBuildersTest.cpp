// The interface builders: the overlay canvas's event system, where Place,
// PlaceWithPivot and Stretch put a rectangle in its parent, and the alpha
// of the rounded square's picture.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilders.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using uitest::UiTest;

class UiBuildersTest : public UiTest {
 protected:
  // A 600 x 400 parent centred on the canvas: its own space runs from
  // (-300, -200) to (300, 200).
  RectTransform* Parent() { return engine::Centred("Parent", root(), {0, 0}, {600, 400}); }

  // The rectangle in its parent's space.
  static Rect InParent(const RectTransform* rect) {
    const Vector3 at = rect->localPosition();
    const Rect local = rect->rect();
    return Rect(at.x + local.xMin(), at.y + local.yMin(), local.width(), local.height());
  }
};

TEST_F(UiBuildersTest, OverlayCanvasBringsAnEventSystemOnlyWhenThereIsNone) {
  // Two event systems would each pass every press on: one tap, two clicks.
  engine::Canvas* first = engine::NewOverlayCanvas("First", 500);
  EXPECT_EQ(first->sortingOrder, 500);
  EXPECT_EQ(first->gameObject()->GetComponent<engine::EventSystem>(), nullptr);

  engine::DestroyImmediate(eventSystem->gameObject());
  engine::Canvas* second = engine::NewOverlayCanvas("Second", 600);
  EXPECT_NE(second->gameObject()->GetComponent<engine::EventSystem>(), nullptr)
      << "without one nothing on the overlay could be pressed";
}

TEST_F(UiBuildersTest, PlaceLeavesThePivotAndPlaceWithPivotMovesItToTheAnchor) {
  struct Case {
    const char* name;
    bool withPivot;
    Vector2 anchor, position, size;
    Rect expected;
    Vector2 pivot;
  };
  const std::vector<Case> cases = {
      // Placed by its centre, a corner button sticks out of the parent.
      {"top-right, centre", false, {1, 1}, {-40, -40}, {150, 150}, Rect(185, 85, 150, 150), {0.5f, 0.5f}},
      {"top-right, pivot there", true, {1, 1}, {-40, -40}, {150, 150}, Rect(110, 10, 150, 150), {1, 1}},
      {"bottom edge, centre", false, {0.5f, 0}, {0, 90}, {200, 110}, Rect(-100, -165, 200, 110), {0.5f, 0.5f}},
      {"bottom edge, pivot there", true, {0.5f, 0}, {0, 90}, {200, 110}, Rect(-100, -110, 200, 110), {0.5f, 0}},
  };
  RectTransform* parent = Parent();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rect = engine::NewRect(c.name, parent);
    if (c.withPivot) {
      engine::PlaceWithPivot(rect, c.anchor, c.position, c.size);
    } else {
      engine::Place(rect, c.anchor, c.position, c.size);
    }
    EXPECT_EQ(rect->anchorMin(), c.anchor);
    EXPECT_EQ(rect->anchorMax(), c.anchor);
    EXPECT_EQ(rect->pivot(), c.pivot);
    EXPECT_EQ(InParent(rect), c.expected);
  }
}

TEST_F(UiBuildersTest, StretchCoversTheParentFromAnyPoseAndKeepsThePivot) {
  RectTransform* rect = engine::NewRect("Moved", Parent());
  rect->SetPivot({0.2f, 0.7f});
  rect->SetAnchoredPosition({30, 40});
  rect->SetSizeDelta({10, 20});

  engine::Stretch(rect);
  EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
  EXPECT_EQ(rect->pivot(), Vector2(0.2f, 0.7f));
  const Rect covered = InParent(rect);
  EXPECT_NEAR(covered.xMin(), -300, 1e-3f);
  EXPECT_NEAR(covered.yMin(), -200, 1e-3f);
  EXPECT_NEAR(covered.width(), 600, 1e-3f);
  EXPECT_NEAR(covered.height(), 400, 1e-3f);
}

TEST_F(UiBuildersTest, RoundedSquareIsOpaqueInsideClearPastTheCornersAndSoftOnTheArc) {
  struct Pixel {
    int x, y;
    float alpha;
  };
  struct Case {
    const char* name;
    int size;
    float radius;
    std::vector<Pixel> pixels;
  };
  // On the arc the alpha is how far the pixel's centre lies inside the
  // radius, plus half a pixel: 0.5 + r - |centre - corner circle's centre|.
  const float arc128 = 0.5f + 60 - std::hypot(42.5f, 42.5f);
  const float arc64 = 0.5f + 8 - std::hypot(5.5f, 5.5f);
  const std::vector<Case> cases = {
      {"large radius",
       128,
       60,
       {{0, 0, 0}, {127, 0, 0}, {0, 127, 0}, {127, 127, 0}, {64, 64, 1}, {0, 64, 1}, {64, 127, 1},
        {17, 17, arc128}, {110, 110, arc128}}},
      {"small radius",
       64,
       8,
       {{0, 0, 0}, {63, 63, 0}, {32, 32, 1}, {0, 10, 1}, {10, 0, 1}, {2, 2, arc64}, {61, 2, arc64}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::RoundedSquare square = engine::MakeRoundedSquare("Rounded", c.size, c.radius);
    ASSERT_NE(square.texture, nullptr);
    ASSERT_NE(square.sprite, nullptr);
    EXPECT_EQ(square.texture->width(), c.size);
    EXPECT_EQ(square.texture->height(), c.size);
    for (const Pixel& p : c.pixels) {
      SCOPED_TRACE(testing::Message() << "pixel " << p.x << ", " << p.y);
      const engine::Color color = square.texture->GetPixel(p.x, p.y);
      EXPECT_NEAR(color.a, p.alpha, 1.0f / 255);
      EXPECT_FLOAT_EQ(color.r, 1);
    }
    // Nine-sliced, the corners keep exactly the rounded part of the picture.
    const float side = static_cast<float>(c.size);
    EXPECT_EQ(square.sprite->rect(), Rect(0, 0, side, side));
    EXPECT_EQ(square.sprite->border(), engine::Vector4(c.radius, c.radius, c.radius, c.radius));
    EXPECT_EQ(square.sprite->texture(), square.texture.get());
  }
}

}  // namespace
