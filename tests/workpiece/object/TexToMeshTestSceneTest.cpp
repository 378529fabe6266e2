// The texture-to-mesh test scene: meshes, previews and debug shapes of a
// test picture, replaced (not piled up) by every retest.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/scene/TexToMeshTestScene.h"

namespace {

using engine::Color;
using engine::LogLevel;
using engine::Texture2D;
using engine::Vector3;

// Red everywhere (carved) but an 8 x 8 square from (4, 4).
std::unique_ptr<Texture2D> SquarePicture(bool withSquare = true) {
  // Pixel (4, 4) is the square's first cell and (11, 11) its last, since the upper bounds are
  // exclusive. With withSquare false the whole picture is red, which leaves no region to find.
  auto picture = std::make_unique<Texture2D>(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const bool inSquare = withSquare && x >= 4 && x < 12 && y >= 4 && y < 12;
      picture->SetPixel(x, y, inSquare ? Color::black : Color::red);
    }
  }
  picture->Apply();
  return picture;
}

class TexToMeshTestSceneTest : public testsupport::EngineTest {
 protected:
  // The scene gets a raw pointer, so the fixture keeps the picture alive while the tests run.
  TexToMeshTestSceneTest() : picture(SquarePicture()) { test = TexToMeshTestScene::Build(picture.get()); }

  int MeshObjects() const { return test->mfParent->childCount(); }

  std::unique_ptr<Texture2D> picture;
  SupportTest* test = nullptr;
};

TEST_F(TexToMeshTestSceneTest, ARegionGivesAMeshAndAPreview) {
  test->Test1();
  ASSERT_TRUE(test->data());
  ASSERT_EQ(test->data()->regions.size(), 1u);
  EXPECT_EQ(MeshObjects(), 1);
  const auto* filter = test->mfParent->GetChild(0)->GetComponent<engine::MeshFilter>();
  ASSERT_NE(filter->mesh(), nullptr);
  // The outline of a square is reduced to its corners, so 4 vertices are enough whatever its size
  // in cells.
  EXPECT_EQ(filter->mesh()->vertexCount(), 4);

  ASSERT_EQ(test->previews().size(), 1u);
  const Texture2D& preview = *test->previews()[0];
  EXPECT_EQ(preview.width(), 16);
  EXPECT_EQ(preview.filterMode, engine::FilterMode::Point);
  // Half blue is stored as the byte 128.
  const Color halfBlue(0, 0, 128 / 255.0f, 128 / 255.0f);
  EXPECT_EQ(preview.GetPixel(7, 7), Color::white);   // a cell of the region
  EXPECT_EQ(preview.GetPixel(4, 4), halfBlue);       // a corner: the raw loop paints last
  // Row 4 is the square's first row, so the loop colour covers the white that the region painted
  // there.
  EXPECT_EQ(preview.GetPixel(7, 4), halfBlue);       // an edge cell
  EXPECT_EQ(preview.GetPixel(1, 1), Color(0, 0, 0, 0));  // outside
}

TEST_F(TexToMeshTestSceneTest, AllCarvedGivesNothing) {
  const std::unique_ptr<Texture2D> allRed = SquarePicture(false);
  test->Test(allRed.get());
  ASSERT_TRUE(test->data());
  EXPECT_TRUE(test->data()->regions.empty());
  EXPECT_EQ(MeshObjects(), 0);
  EXPECT_TRUE(test->previews().empty());
}

TEST_F(TexToMeshTestSceneTest, RetestsReplaceTheLastResult) {
  test->Test1();
  // These handles turn false once their object is destroyed, which is how the test tells a
  // replaced result from one that was merely dropped from the lists.
  engine::Ref<Texture2D> oldPreview(test->previews()[0].get());
  engine::Ref<engine::Mesh> oldMesh(test->mfParent->GetChild(0)->GetComponent<engine::MeshFilter>()->mesh());
  // Every fifth frame tests texs[4] again.
  Run(10);
  // Test1 counts once and ten frames hold two retests, which makes 3.
  EXPECT_GE(test->testCount(), 3);
  EXPECT_FALSE(oldPreview);
  EXPECT_FALSE(oldMesh);
  EXPECT_EQ(MeshObjects(), 1);
  EXPECT_EQ(test->previews().size(), 1u);
}

TEST_F(TexToMeshTestSceneTest, MissingTestTexturesAreReportedOnce) {
  // Only texs[0] is left, so the retest finds no entry 4. Twenty frames give it several chances to
  // complain, yet one warning is expected.
  test->texs.resize(1);
  Run(20);
  EXPECT_EQ(test->testCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no test texture 4"));
  test->Test(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no texture to test"));
}

TEST_F(TexToMeshTestSceneTest, GizmosMarkEveryRawLoopPoint) {
  std::vector<SupportTest::WireCube> cubes;
  std::vector<SupportTest::Line> lines;
  // Before the first test there is no data, and drawing must cope with that by adding nothing.
  test->DrawGizmos(cubes, lines);
  EXPECT_TRUE(cubes.empty());

  test->Test1();
  test->DrawGizmos(cubes, lines);
  const auto& region = test->data()->regions[0];
  const std::size_t n = region.outLoopRaw.size();
  ASSERT_EQ(cubes.size(), n);
  // The loop is closed: n points give n lines, and the last line ends at the first cube again.
  ASSERT_EQ(lines.size(), n);
  EXPECT_EQ(cubes[0].color, Color::white * 0.75f);
  // The colour of point i is blended by i / n, not i / (n - 1), so the last cube comes close to
  // red without reaching it.
  EXPECT_EQ(cubes[n - 1].color,
            Color::Lerp(Color::white * 0.75f, Color::red * 0.75f, static_cast<float>(n - 1) / static_cast<float>(n)));
  EXPECT_FLOAT_EQ(cubes[0].size, 10.0f / 128);
  const Vector3 lift(0.015f, 0.015f, 0.015f);
  EXPECT_EQ(lines[0].from, cubes[0].center + lift);
  EXPECT_EQ(lines[n - 1].to, cubes[0].center + lift);
  // Cell (4, 4) of 16 lies a quarter into the 10 x 10 square.
  bool cornerMarked = false;
  // The square runs from -5 to 5, so cell 4 lies at 4 / 16 * 10 - 5 = -2.5 on both axes.
  for (const auto& cube : cubes) cornerMarked = cornerMarked || cube.center == Vector3(-2.5f, 0, -2.5f);
  EXPECT_TRUE(cornerMarked);
}

TEST_F(TexToMeshTestSceneTest, TheCommandLineSceneRejectsAMissingPicture) {
  EXPECT_FALSE(TexToMeshTestScene::Register(engine().scenes(), "/nonexistent/picture.png"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/picture.png"));
}

}  // namespace
