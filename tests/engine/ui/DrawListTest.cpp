// The UI geometry handed to a renderer: screen pixels, draw order across
// canvases, canvas-group alpha, clipping and batching.

#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIDrawList.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color32;
using engine::RectInt;
using engine::UIDrawList;
using engine::Vector2;
using uitest::UiTest;

// Builds small scenes with the UI fixture, runs CollectDrawLists on them and checks the vertices,
// indices and commands left in the list. The canvas is drawn at half scale around pixel (270,
// 480), so an expected pixel is the canvas offset halved and added to that point. Several tests
// collect into the same list more than once, which works only if a call replaces the previous
// contents. The custom graphic near the end counts its mesh builds, which shows when a cached mesh
// is used again.
class DrawListTest : public UiTest {
 protected:
  DrawListTest() : white(4, 4), other(4, 4) {}

  // The pixel bounds of vertices [first, first + count).
  static std::pair<Vector2, Vector2> Bounds(const UIDrawList& list, std::size_t first, std::size_t count) {
    // The limits start inverted so that the first vertex replaces both. With a count of 0 they
    // come back inverted, min above max.
    Vector2 min(1e9f, 1e9f), max(-1e9f, -1e9f);
    for (std::size_t i = first; i < first + count; ++i) {
      min = Vector2::Min(min, list.vertices[i].position);
      max = Vector2::Max(max, list.vertices[i].position);
    }
    return {min, max};
  }

  engine::Texture2D white;
  engine::Texture2D other;
  UIDrawList list;
};

TEST_F(DrawListTest, VerticesAreScreenPixels) {
  MakeImage("Panel", root(), {0, 0}, {200, 200});
  engine::ui::CollectDrawLists(list);
  ASSERT_EQ(list.vertices.size(), 4u);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.commands[0].indexCount, 6u);
  EXPECT_FALSE(list.commands[0].clip);
  const auto [min, max] = Bounds(list, 0, 4);
  EXPECT_EQ(min, Vector2(220, 430));
  EXPECT_EQ(max, Vector2(320, 530));
}

TEST_F(DrawListTest, CanvasesDrawBySortOrderThenHierarchy) {
  // Top is created before Bottom, against their sort orders, so creation order alone could not
  // give the expected result.
  engine::Canvas* top = MakeCanvas("Top", 5);
  engine::Canvas* bottom = MakeCanvas("Bottom", -1);
  engine::Image* onTop = MakeImage("OnTop", top->transform(), {0, 0}, {100, 100});
  onTop->texture = &white;
  MakeImage("First", root(), {0, 0}, {100, 100});  // plain white
  engine::Image* second = MakeImage("Second", root(), {0, 0}, {100, 100});
  second->texture = &white;
  engine::Image* below = MakeImage("Below", bottom->transform(), {0, 0}, {100, 100});
  below->texture = &other;
  engine::ui::CollectDrawLists(list);
  std::vector<const engine::Texture2D*> order;
  for (const auto& command : list.commands) order.push_back(command.texture);
  // Below (sort -1), then the default canvas in hierarchy order, then Top;
  // Second and OnTop share a texture and come one after the other: one batch.
  EXPECT_EQ(order, (std::vector<const engine::Texture2D*>{&other, nullptr, &white}));
  EXPECT_EQ(list.commands[0].indexCount, 6u);
  EXPECT_EQ(list.commands[1].indexCount, 6u);
  // Two quads of two triangles each: 2 * 6 = 12 indices in the shared batch.
  EXPECT_EQ(list.commands[2].indexCount, 12u);
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesDownTheTree) {
  struct Case {
    float outer, inner;
    bool innerIgnoresParents;
    float imageAlpha;
    int expectedAlpha;  // -1: nothing drawn
  };
  // The expected byte is the product of the alphas times 255, rounded: 0.5 * 0.5 gives 63.75, so
  // 64, and a further 0.5 gives 31.875, so 32. In the row with 0.2 the inner group ignores its
  // parent, which leaves 0.5 alone and 128 again.
  const std::vector<Case> cases = {
      {1, 1, false, 1, 255},
      {0.5f, 1, false, 1, 128},  // 127.5 goes to the even neighbour
      {0.5f, 0.5f, false, 1, 64},
      {0.5f, 0.5f, false, 0.5f, 32},
      {0.2f, 0.5f, true, 1, 128},
      {0, 1, false, 1, -1},
  };
  engine::RectTransform* outer = MakeRect("Outer", root(), {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* outerGroup = outer->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::RectTransform* inner = MakeRect("Inner", outer, {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* innerGroup = inner->gameObject()->AddComponent<engine::CanvasGroup>();
  engine::Image* image = MakeImage("Image", inner, {0, 0}, {100, 100});
  for (const Case& c : cases) {
    outerGroup->alpha = c.outer;
    innerGroup->alpha = c.inner;
    innerGroup->ignoreParentGroups = c.innerIgnoresParents;
    // The green of 0.5 meets the same 127.5 tie as the alpha and is expected as 128.
    image->color = engine::Color(1, 0.5f, 0, c.imageAlpha);
    engine::ui::CollectDrawLists(list);
    // At zero alpha the quad is left out altogether, so there is no vertex 0 to read and the case
    // ends here.
    if (c.expectedAlpha < 0) {
      EXPECT_TRUE(list.vertices.empty()) << c.outer;
      continue;
    }
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].color, Color32(255, 128, 0, static_cast<std::uint8_t>(c.expectedAlpha)))
        << c.outer << " " << c.inner;
  }
}

TEST_F(DrawListTest, MasksClipTheirChildrenInScreenPixels) {
  // 400 x 200 units are 200 x 100 pixels around (270, 480), which puts the lower left corner of
  // the clip rectangle at (170, 430).
  engine::RectTransform* viewport = MakeRect("Viewport", root(), {0.5f, 0.5f}, {0, 0}, {400, 200});
  viewport->gameObject()->AddComponent<engine::Image>();
  viewport->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
  // At 400 x 400 pixels the content reaches past the viewport on all four sides, yet it stays one
  // quad: the clip rectangle on the command does the cutting, not the mesh.
  MakeImage("Content", viewport, {0, 0}, {800, 800});
  // A sibling of the viewport, not a child, so the mask does not apply. Neither image has a
  // texture, so it is the clip state that keeps them in two commands.
  MakeImage("Outside", root(), {0, 600}, {100, 100});
  engine::ui::CollectDrawLists(list);
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_TRUE(list.commands[0].clip);
  EXPECT_EQ(list.commands[0].clipRect, RectInt(170, 430, 200, 100));
  EXPECT_EQ(list.commands[0].indexCount, 6u);  // the hidden mask graphic is not drawn
  EXPECT_FALSE(list.commands[1].clip);
}

TEST_F(DrawListTest, AnotherFrameReusesTheListAndSkipsWhatIsHidden) {
  engine::Image* shown = MakeImage("Shown", root(), {0, 0}, {100, 100});
  engine::Image* off = MakeImage("Off", root(), {0, 0}, {100, 100});
  off->SetEnabled(false);
  MakeImage("Inactive", root(), {0, 0}, {100, 100})->gameObject()->SetActive(false);
  engine::ui::CollectDrawLists(list);
  ASSERT_EQ(list.vertices.size(), 4u);
  // A copy, because the next collection writes into the same vector; the data pointer and capacity
  // below are kept to show that the buffer was not reallocated.
  const std::vector<engine::UIVertex> firstFrame = list.vertices;
  const auto capacity = list.vertices.capacity();
  const auto* data = list.vertices.data();
  engine::ui::CollectDrawLists(list);
  EXPECT_EQ(list.vertices.capacity(), capacity);
  EXPECT_EQ(list.vertices.data(), data);
  ASSERT_EQ(list.vertices.size(), firstFrame.size());
  for (std::size_t i = 0; i < firstFrame.size(); ++i) EXPECT_EQ(list.vertices[i].position, firstFrame[i].position);

  // With the last visible image and its canvas both off, the list must come back empty and not
  // keep the quads of the frame before.
  shown->gameObject()->SetActive(false);
  canvas->SetEnabled(false);
  engine::ui::CollectDrawLists(list);
  EXPECT_TRUE(list.vertices.empty());
  EXPECT_TRUE(list.commands.empty());
}

// A frame with a hole, as a dimming overlay draws it: an outer and an
// inner rectangle joined by eight triangles.
class FrameGraphic : public engine::Graphic {
 public:
  // Width of the border in canvas units, measured inwards from each edge. Assigning it does not
  // mark the mesh as dirty.
  float hole = 50;
  // Counts the calls to OnPopulateMesh, so a test can tell a rebuild from a reused mesh.
  int builds = 0;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override {
    ++builds;
    const engine::Rect r = rectTransform()->rect();
    const engine::Color32 c(color);
    // The first pass, with inset 0, adds the outer corners as vertices 0 to 3 and the second the
    // inner ones as 4 to 7. Both go bottom left, top left, top right, bottom right, so inner
    // corner 4 + i belongs to outer corner i, and vertex 4 is the inner bottom left.
    for (const float inset : {0.0f, hole}) {
      vh.AddVert({r.xMin() + inset, r.yMin() + inset, 0}, c, {});
      vh.AddVert({r.xMin() + inset, r.yMax() - inset, 0}, c, {});
      vh.AddVert({r.xMax() - inset, r.yMax() - inset, 0}, c, {});
      vh.AddVert({r.xMax() - inset, r.yMin() + inset, 0}, c, {});
    }
    // Each side is a quad between two outer corners and the inner corners that match them. The
    // modulo closes the ring: side 3 has next 0 and adds (3, 0, 4) and (4, 7, 3). Four sides of
    // two triangles make the 24 indices checked below.
    for (int side = 0; side < 4; ++side) {
      const int next = (side + 1) % 4;
      vh.AddTriangle(side, next, 4 + next);
      vh.AddTriangle(4 + next, 4 + side, side);
    }
  }
};

TEST_F(DrawListTest, ACustomMeshIsRebuiltOnRequestOnly) {
  auto* frame = MakeRect("Frame", root(), {0.5f, 0.5f}, {0, 0}, {400, 400})->gameObject()->AddComponent<FrameGraphic>();
  engine::ui::CollectDrawLists(list);
  EXPECT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.indices.size(), 24u);
  engine::ui::CollectDrawLists(list);
  EXPECT_EQ(frame->builds, 1);

  // The new hole stays out of the mesh until SetVerticesDirty is called, so the collection right
  // after this still counts one build.
  frame->hole = 100;
  engine::ui::CollectDrawLists(list);
  EXPECT_EQ(frame->builds, 1);
  frame->SetVerticesDirty();
  engine::ui::CollectDrawLists(list);
  EXPECT_EQ(frame->builds, 2);
  // The inner bottom-left corner moved in by the new hole: 100 units, 50 pixels.
  EXPECT_EQ(list.vertices[4].position, Vector2(170 + 50, 380 + 50));

  // A resize rebuilds without being asked.
  frame->rectTransform()->SetSizeDelta({300, 300});
  engine::ui::CollectDrawLists(list);
  EXPECT_EQ(frame->builds, 3);
}

}  // namespace
