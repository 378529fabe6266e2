// The dim layer's mesh: a plain rectangle without a hole, the eight-vertex
// frame around the margin-shrunk hole with one, in the image's own space.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/SuperImage.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector2;
using engine::Vector4;

// The dim and the popup both fill the 1000 by 800 root, so the dim's corners lie at ±500 and ±400.
// The 400 by 200 panel sits under the popup, not under the dim, so its corners have to be carried
// over into the dim's space before they can become a hole.
class SuperImageTest : public testsupport::EngineTest {
 protected:
  SuperImageTest() {
    engine::BuildScope scope;
    auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Root");
    auto* rootRect = static_cast<engine::RectTransform*>(root->transform());
    rootRect->SetSizeDelta({1000, 800});
    dim = Rect("Dim", rootRect, {1000, 800})->gameObject()->AddComponent<Vantle::SuperImage>();
    dim->color = engine::Color(0, 0, 0, 0.5f);
    panel = Rect("Panel", Rect("Popup", rootRect, {1000, 800}), {400, 200});
  }

  static engine::RectTransform* Rect(const char* name, engine::Transform* parent, Vector2 size) {
    auto* rect = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>(name, parent)->transform());
    rect->SetSizeDelta(size);
    return rect;
  }

  // Keeps the mesh's vertex order and drops z, so a test can compare corners by index.
  std::vector<Vector2> Positions() {
    std::vector<Vector2> out;
    for (const auto& v : dim->GetMesh().vertices()) out.emplace_back(v.position.x, v.position.y);
    return out;
  }

  Vantle::SuperImage* dim = nullptr;
  engine::RectTransform* panel = nullptr;
};

TEST_F(SuperImageTest, WithoutAHoleItIsAPlainRectangle) {
  EXPECT_EQ(dim->GetMesh().currentVertCount(), 4);
  EXPECT_EQ(dim->GetMesh().currentIndexCount(), 6);
}

TEST_F(SuperImageTest, TheFrameLeavesTheMarginShrunkHoleUncovered) {
  struct Case {
    const char* name;
    Vector2 panelAt;
    Vector4 margin;  // x left, y top, z right, w bottom
    // The hole expected in the dim's space. For "off centre", xMin is 100 - 200 + 10 = -90 and
    // yMax is 50 + 100 - 20 = 130: y grows upward, so the top margin lowers yMax and the bottom
    // one raises yMin.
    float xMin, yMin, xMax, yMax;
  };
  const std::vector<Case> cases = {
      {"centred, no margin", {0, 0}, {0, 0, 0, 0}, -200, -100, 200, 100},
      {"centred, each side its own", {0, 0}, {10, 20, 30, 40}, -190, -60, 170, 80},
      {"off centre", {100, 50}, {10, 20, 30, 40}, -90, -10, 270, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel->SetAnchoredPosition(c.panelAt);
    dim->UpdateVertices(panel, c.margin);
    // The outer corners come first, then the hole's, both going bottom left, top left, top right,
    // bottom right. The triangle table indexes into this order, so the two must change together.
    const std::vector<Vector2> expected = {
        {-500, -400}, {-500, 400}, {500, 400}, {500, -400},
        {c.xMin, c.yMin}, {c.xMin, c.yMax}, {c.xMax, c.yMax}, {c.xMax, c.yMin},
    };
    EXPECT_EQ(Positions(), expected);
    const auto& indices = dim->GetMesh().indices();
    // Stops the test on a size mismatch, as the loop below reads the table at the same index.
    ASSERT_EQ(indices.size(), Vantle::SuperImage::kFrameTriangles.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
      EXPECT_EQ(indices[i], static_cast<std::uint32_t>(Vantle::SuperImage::kFrameTriangles[i]));
    for (const auto& v : dim->GetMesh().vertices()) {
      EXPECT_EQ(v.color, engine::Color32(dim->color));
      EXPECT_EQ(v.uv, Vector2(0, 0));
    }
  }
}

TEST_F(SuperImageTest, TheHoleFollowsItsPanelAndClearsBack) {
  dim->UpdateVertices(panel, {0, 0, 0, 0});
  ASSERT_EQ(Positions().size(), 8u);
  panel->SetAnchoredPosition({0, 300});
  // Vertex 5 is the hole's top left corner, at y 300 + 100 = 400. UpdateVertices is not called
  // again after the move, so the mesh has to read the panel's position when it is asked for.
  EXPECT_EQ(Positions()[5], Vector2(-200, 400));
  dim->UpdateVertices(nullptr, {0, 0, 0, 0});
  EXPECT_EQ(dim->GetMesh().currentVertCount(), 4);
}

}  // namespace
