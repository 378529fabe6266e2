// The meshes an image builds: simple, sliced and filled.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Image;
using engine::Vector2;
using uitest::UiTest;

// Sets the fill, slice and aspect fields of an image, asks it for its mesh and checks the vertices
// that come back. No frame is stepped, because GetMesh is called straight after the fields change.
// Each test starts from a 200 x 200 image centred on the canvas, so full mesh coordinates run from
// -100 to 100 on both axes. Vertex and index counts check the structure, while the bounding
// corners from MeshMin and MeshMax check the place.
class ImageMeshTest : public UiTest {
 protected:
  ImageMeshTest() : texture(64, 32) {}

  Image* Square() { return MakeImage("Image", root(), {0, 0}, {200, 200}); }

  static Vector2 MeshMin(const engine::VertexHelper& mesh) {
    // An empty mesh returns this start value, so a fill that produced nothing fails the
    // comparison.
    Vector2 min(1e9f, 1e9f);
    for (const auto& v : mesh.vertices()) min = Vector2::Min(min, Vector2(v.position));
    return min;
  }
  static Vector2 MeshMax(const engine::VertexHelper& mesh) {
    Vector2 max(-1e9f, -1e9f);
    for (const auto& v : mesh.vertices()) max = Vector2::Max(max, Vector2(v.position));
    return max;
  }

  engine::Texture2D texture;
};

TEST_F(ImageMeshTest, FilledVertexAndTriangleCounts) {
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    int vertices;
    int triangles;
  };
  using M = Image::FillMethod;
  // In the non-empty cases the vertex count is the triangle count plus 2. An amount of 0.125 turns
  // 45 degrees and ends exactly on a corner of the square, which counts once: centre, start, end.
  const std::vector<Case> cases = {
      {M::Horizontal, 0, 0.5f, 4, 2},
      {M::Horizontal, 0, 0.0f, 0, 0},
      {M::Vertical, 1, 0.3f, 4, 2},
      // A fan: the centre, the start on the origin edge, each corner passed, the end.
      {M::Radial360, 2, 1.0f, 7, 5},
      {M::Radial360, 2, 0.5f, 5, 3},
      {M::Radial360, 2, 0.25f, 4, 2},
      {M::Radial360, 2, 0.125f, 3, 1},
      {M::Radial360, 0, 0.0f, 0, 0},
      {M::Radial360, 0, 1.5f, 7, 5},  // clamped to full
  };
  Image* image = Square();
  image->type = Image::Type::Filled;
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    // One image serves all the cases, so a new mesh has to replace the last: the second case
    // expects 0 vertices right after one with 4.
    const engine::VertexHelper& mesh = image->GetMesh();
    EXPECT_EQ(mesh.currentVertCount(), c.vertices) << static_cast<int>(c.method) << " " << c.amount;
    EXPECT_EQ(mesh.currentIndexCount(), c.triangles * 3) << static_cast<int>(c.method) << " " << c.amount;
  }
}

TEST_F(ImageMeshTest, FillsCoverTheRightPart) {
  Image* image = Square();
  image->type = Image::Type::Filled;

  image->fillMethod = Image::FillMethod::Horizontal;
  image->fillOrigin = static_cast<int>(Image::OriginHorizontal::Right);
  image->fillAmount = 0.25f;
  // A quarter of 200 is 50, measured back from the right edge at 100.
  EXPECT_EQ(MeshMin(image->GetMesh()), Vector2(50, -100));
  EXPECT_EQ(MeshMax(image->GetMesh()), Vector2(100, 100));

  // Half a turn clockwise from the top edge covers the right half.
  image->fillMethod = Image::FillMethod::Radial360;
  image->fillOrigin = static_cast<int>(Image::Origin360::Top);
  image->fillClockwise = true;
  image->fillAmount = 0.5f;
  EXPECT_EQ(MeshMin(image->GetMesh()), Vector2(0, -100));
  EXPECT_EQ(MeshMax(image->GetMesh()), Vector2(100, 100));
  image->fillClockwise = false;
  EXPECT_EQ(MeshMin(image->GetMesh()), Vector2(-100, -100));
  EXPECT_EQ(MeshMax(image->GetMesh()), Vector2(0, 100));
}

TEST_F(ImageMeshTest, SlicedKeepsTheBordersAndPreserveAspectFits) {
  auto sprite = engine::Sprite::Create(&texture, engine::Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100, {10, 8, 10, 8});
  Image* image = Square();
  image->sprite = sprite.get();
  image->type = Image::Type::Sliced;
  const engine::VertexHelper& sliced = image->GetMesh();
  // Nine quads of 4 unshared vertices. Without the centre quad 8 remain, which gives the 32 below.
  EXPECT_EQ(sliced.currentVertCount(), 36);
  // The second column starts one border in from the left edge.
  EXPECT_FLOAT_EQ(sliced.vertices()[4].position.x, -90);
  EXPECT_FLOAT_EQ(sliced.vertices()[4].uv.x, 10.0f / 64.0f);
  image->fillCenter = false;
  EXPECT_EQ(image->GetMesh().currentVertCount(), 32);

  image->type = Image::Type::Simple;
  image->preserveAspect = true;
  // A 2:1 sprite in a square: full width, half the height, centred.
  EXPECT_EQ(MeshMin(image->GetMesh()), Vector2(-100, -50));
  EXPECT_EQ(MeshMax(image->GetMesh()), Vector2(100, 50));
  // The preferred width follows the sprite's 64 pixels, not the 200-unit rectangle.
  EXPECT_FLOAT_EQ(image->preferredWidth(), 64);
}

}  // namespace
