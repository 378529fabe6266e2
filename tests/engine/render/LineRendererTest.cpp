/*
 * Builds ribbon meshes from line renderers for a viewer straight above and reads positions,
 * colours and winding back from the vertices. Most tests follow one path: make a line, set its
 * gradient or widths, call BuildMesh, then look at the result. The ribbon comes in quads of four
 * vertices, the first two at the quad's start and the last two at its end, and several checks
 * index by that layout. The rest cover length, bounds and refused input.
 */
#include "engine/render/LineRenderer.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Gradient;
using engine::LineRenderer;
using engine::Mesh;
using engine::Vector3;

class LineRendererTest : public testsupport::EngineTest {
 protected:
  // Each call makes a new object with its own line. The width of 0.2 is what the bounds test
  // counts on.
  LineRenderer* MakeLine(std::vector<Vector3> points) {
    LineRenderer* line = engine::GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions(points);
    line->SetWidthMultiplier(0.2f);
    return line;
  }

  // Colour stays white throughout, so alpha alone varies. A key is written as alpha, then time:
  // {0.3, 0.25} means alpha 0.3 at a quarter of the length.
  static Gradient AlphaKeys(std::vector<engine::GradientAlphaKey> keys) {
    Gradient g;
    g.SetKeys({{Color::white, 0.0f}, {Color::white, 1.0f}}, std::move(keys));
    return g;
  }

  // The alpha of the ribbon's vertices at distance `x` along a line on the x axis.
  static std::vector<float> AlphasAtX(const Mesh& mesh, float x) {
    // Picks up both sides of the ribbon and both quads where two meet. This works only for lines
    // along x seen from above, whose sides spread along z and leave x alone. An empty result means
    // that no vertex sits there.
    std::vector<float> alphas;
    for (int i = 0; i < mesh.vertexCount(); ++i)
      if (std::abs(mesh.vertices()[static_cast<std::size_t>(i)].x - x) < 1e-4f)
        alphas.push_back(mesh.colors()[static_cast<std::size_t>(i)].a);
    return alphas;
  }

  const Vector3 viewer{0, 10, 0};  // above the line, looking down
};

// Alpha follows arc length, also where a key falls between two far-apart points.
TEST_F(LineRendererTest, AlphaFollowsTheLengthOfTheLine) {
  struct Case {
    const char* what;
    std::vector<Vector3> points;
    std::vector<engine::GradientAlphaKey> keys;
    float x;
    float alpha;
  };
  // Keys between points need vertices of their own: with only the two ends, the third case would
  // blend to 0.5 at x = 5 where the key says 0. In the uneven line x = 1 is t = 1 / 10 = 0.1,
  // though by point index it would be 0.5.
  const std::vector<Case> cases = {
      {"start of a fade", {{0, 0, 0}, {10, 0, 0}}, {{1, 0}, {0, 1}}, 0, 1},
      {"end of a fade", {{0, 0, 0}, {10, 0, 0}}, {{1, 0}, {0, 1}}, 10, 0},
      {"a key between the two points is kept", {{0, 0, 0}, {10, 0, 0}}, {{1, 0}, {0, 0.5f}, {0, 1}}, 5, 0},
      {"a key of its own value between points", {{0, 0, 0}, {10, 0, 0}}, {{1, 0}, {0.3f, 0.25f}, {0, 1}}, 2.5f, 0.3f},
      {"after the key the line stays clear", {{0, 0, 0}, {10, 0, 0}}, {{1, 0}, {0, 0.5f}, {0, 1}}, 10, 0},
      {"uneven points: t is length, not point index", {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}}, {{0, 0}, {1, 1}}, 1, 0.1f},
      {"uneven points: a key at 0.5 sits at half the length", {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}},
       {{0, 0}, {1, 0.5f}, {1, 1}}, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineRenderer* line = MakeLine(c.points);
    line->SetColorGradient(AlphaKeys(c.keys));
    Mesh mesh;
    line->BuildMesh(mesh, viewer);
    const std::vector<float> alphas = AlphasAtX(mesh, c.x);
    // Without this stop, a missing vertex would leave the loop below empty and the case would
    // pass.
    ASSERT_FALSE(alphas.empty()) << "no vertex at x = " << c.x;
    for (float a : alphas) EXPECT_NEAR(a, c.alpha, 1e-4f);
  }
}

TEST_F(LineRendererTest, FixedGradientStepsAtItsKeys) {
  LineRenderer* line = MakeLine({{0, 0, 0}, {10, 0, 0}});
  // In Fixed mode a key's value holds up to its time, so 0.2 lasts until 0.3 * 10 = 3 and 0.9
  // covers the rest.
  Gradient g = AlphaKeys({{0.2f, 0.3f}, {0.9f, 1.0f}});
  g.SetMode(engine::GradientMode::Fixed);
  line->SetColorGradient(g);
  Mesh mesh;
  line->BuildMesh(mesh, viewer);
  // Every quad is flat: before x = 3 the first key's alpha, after it the second's.
  for (int i = 0; i < mesh.vertexCount(); i += 4) {
    // A quad starting at 3 already belongs to the second step; the small slack keeps a start of
    // 2.99999 on that side. All four corners must agree, or the step would blur into a fade.
    const float startX = mesh.vertices()[static_cast<std::size_t>(i)].x;
    const float expected = startX < 3.0f - 1e-4f ? 0.2f : 0.9f;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(mesh.colors()[static_cast<std::size_t>(i + k)].a, expected, 1e-4f);
  }
}

TEST_F(LineRendererTest, RibbonFacesTheViewerWithItsWidth) {
  LineRenderer* line = MakeLine({{0, 0, 0}, {4, 0, 0}});
  // These are final widths: the start measures 0.2, not 0.2 times the multiplier set by MakeLine.
  line->SetStartWidth(0.2f);
  line->SetEndWidth(0.6f);
  Mesh mesh;
  line->BuildMesh(mesh, viewer);
  const auto v = mesh.vertices();
  ASSERT_EQ(mesh.vertexCount(), 4);
  // Seen from above the ribbon lies flat: its sides go along z.
  EXPECT_NEAR(Vector3::Distance(v[0], v[1]), 0.2f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(v[2], v[3]), 0.6f, 1e-4f);
  for (const Vector3& p : v) EXPECT_NEAR(p.y, 0.0f, 1e-5f);
  // Its front faces the viewer: clockwise as seen from above.
  const auto t = mesh.triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const Vector3 a = v[static_cast<std::size_t>(t[i])], b = v[static_cast<std::size_t>(t[i + 1])],
                  c = v[static_cast<std::size_t>(t[i + 2])];
    // For example a = (0, 0, 0), b = (0, 0, 1), c = (1, 0, 0) runs clockwise from above, and its
    // cross product has y = 1 * 1 - 0 * 0 = 1.
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f);
  }
}

TEST_F(LineRendererTest, LoopAddsTheClosingSegment) {
  LineRenderer* line = MakeLine({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}});
  EXPECT_FLOAT_EQ(line->length(), 7.0f);
  // The open line measures 3 + 4 = 7; the way back from (3, 0, 4) to the origin adds 5.
  line->SetLoop(true);
  EXPECT_FLOAT_EQ(line->length(), 12.0f);
  line->SetColorGradient(AlphaKeys({{1, 0}, {0, 1}}));
  Mesh mesh;
  line->BuildMesh(mesh, viewer);
  // The closing segment ends back at the start, fully faded.
  const auto v = mesh.vertices();
  // The last two vertices are the two sides of the ribbon's end, so their mean is the point on the
  // line itself.
  const Vector3 last = (v[v.size() - 1] + v[v.size() - 2]) * 0.5f;
  EXPECT_NEAR(Vector3::Distance(last, Vector3::zero), 0.0f, 1e-4f);
  EXPECT_NEAR(mesh.colors().back().a, 0.0f, 1e-4f);
}

TEST_F(LineRendererTest, NothingToDrawBelowTwoPointsOrWithoutLength) {
  // No points, one point, and two points in the same place, where the length is zero and a
  // position along it has no meaning.
  for (const auto& points : std::vector<std::vector<Vector3>>{{}, {{1, 2, 3}}, {{1, 1, 1}, {1, 1, 1}}}) {
    LineRenderer* line = MakeLine(points);
    Mesh mesh;
    line->BuildMesh(mesh, viewer);
    EXPECT_EQ(mesh.vertexCount(), 0);
  }
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
  LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}});
  line->transform()->SetPosition({5, 0, 0});
  line->transform()->SetLocalScale({2, 2, 2});
  // In world space the object's move and scale do not touch the points, hence the identity matrix.
  EXPECT_EQ(line->drawMatrix(), engine::Matrix4x4::identity);
  line->SetUseWorldSpace(false);
  // In local space x = 0 goes to 5 and x = 1 to 5 + 2 = 7. The padding applies along the line as
  // well as across it, which gives 4.8 to 7.2.
  const engine::Bounds b = line->bounds();
  EXPECT_NEAR(b.min().x, 5.0f - 0.2f, 1e-4f);  // half the width, scaled by 2
  EXPECT_NEAR(b.max().x, 7.0f + 0.2f, 1e-4f);
}

TEST_F(LineRendererTest, SettingOnePointOutsideTheLineIsRefused) {
  LineRenderer* line = MakeLine({{0, 0, 0}, {1, 0, 0}});
  // Index 2 is one past the end. The call logs an error and does not grow the line, and a valid
  // index still works afterwards.
  line->SetPosition(2, {9, 9, 9});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(line->positionCount(), 2);
  line->SetPosition(1, {2, 0, 0});
  EXPECT_EQ(line->GetPosition(1), Vector3(2, 0, 0));
}

}  // namespace
