// Multisampling in the window, as a screenshot reads it back: a white
// square tilted by 12 degrees on black, unlit, so a pixel on its edge is a
// blend exactly when the window has more than one sample a pixel and the
// read-back resolves them (with one, every pixel is black or white). The
// camera stands at (0, 0, -10) with a 60 degree view (83 pixels a unit at
// the square's plane); the square of 4 x 4 units at the origin has its left
// edge over 325 rows around the middle of 540 x 960, 128 above and 197 below
// it or the other way round.

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::Color;
using engine::Vector3;

struct Case {
  const char* name;
  int samples;  // asked of the window
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class MultisamplingRenderTest : public rendertest::RenderTest, public ::testing::WithParamInterface<Case> {
 protected:
  MultisamplingRenderTest() : RenderTest(GetParam().samples) {}

  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    square = std::make_unique<engine::Mesh>("square");
    square->SetVertices(std::vector<Vector3>{{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}});
    square->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 0);
    white.SetColor(Color::white);
    engine::GameObject* go = engine::GameObject::Create("Square");
    go->transform()->SetEulerAngles({0, 0, 12});
    go->AddComponent<engine::MeshFilter>()->SetMesh(square.get());
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&white);
    MakeCamera("Camera", Color::black);
  }

  // Rows 360..579 cross the left edge only; a row counts when some pixel of
  // its left half is neither (nearly) black nor (nearly) white.
  static int BlendedRows(const engine::Texture2D& picture) {
    int rows = 0;
    for (int y = 360; y < 580; ++y) {
      for (int x = 0; x < 270; ++x) {
        const int r = At(picture, x, y).r;
        if (r > 16 && r < 240) {
          ++rows;
          break;
        }
      }
    }
    return rows;
  }

  std::unique_ptr<engine::Mesh> square;
  engine::Material white{"Unlit/Color"};
};

TEST_P(MultisamplingRenderTest, TheEdgesOfATiltedSquareAreBlendedOnlyWhenMultisampled) {
  const auto picture = driver->CaptureFrame();
  ASSERT_NE(picture, nullptr);
  // The square is there at all: its middle is white, the corner black.
  ASSERT_TRUE(Near(At(*picture, 270, 480), engine::Color32(255, 255, 255, 255)));
  ASSERT_TRUE(Near(At(*picture, 5, 5), engine::Color32(0, 0, 0, 255)));

  const int blended = BlendedRows(*picture);
  if (GetParam().samples > 1) {
    ASSERT_GE(driver->renderer().windowSamples(), 2) << "the display gave no multisampled window";
    // With 4 samples a pixel the edge, moving a fifth of a pixel a row,
    // misses every sample of its pixel in about one row in four.
    EXPECT_GE(blended, 220 / 2) << "of 220 rows";
  } else {
    EXPECT_EQ(blended, 0) << "of 220 rows";
  }
}

TEST_P(MultisamplingRenderTest, TheStartLogSaysWhatTheWindowGot) {
  const std::vector<std::string> lines = log.Texts(engine::LogLevel::Info);
  const auto said = [&](const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  const int got = driver->renderer().windowSamples();
  if (GetParam().samples > 1) {
    // A display may give more samples than asked for, never fewer than 2 here.
    EXPECT_GE(got, 2);
    EXPECT_TRUE(said("window: " + std::to_string(got) + "x multisampling"));
  } else {
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(said("window: no multisampling (none asked for)"));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MultisamplingRenderTest,
                         ::testing::Values(Case{"FourSamples", 4}, Case{"TwoSamples", 2}, Case{"None", 0}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
