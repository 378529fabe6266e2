// The exact overlap tests behind the contact pass: turned, flattened and
// sheared boxes in 3D, turned and collapsed boxes in 2D, and the normal of
// least penetration pointing from the second shape towards the first.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/ShapeOverlap.h"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::WorldBox;
using engine::WorldQuad;

// Describes the box by its centre and three half-edges, turned into world space. A unit box turned
// by 45 degrees about z gets a first half-edge of about (0.354, 0.354, 0), and a size of zero
// gives a zero vector, which is how the flat sheets are made.
WorldBox Box(Vector3 centre, Vector3 size, Vector3 eulerDegrees = Vector3::zero) {
  const Quaternion q = Quaternion::Euler(eulerDegrees);
  const Vector3 half = size * 0.5f;
  return {centre, {q * Vector3(half.x, 0, 0), q * Vector3(0, half.y, 0), q * Vector3(0, 0, half.z)}};
}

WorldQuad Quad(Vector2 centre, Vector2 size, float degrees = 0) {
  const float c = std::cos(degrees * 3.14159265f / 180.0f), s = std::sin(degrees * 3.14159265f / 180.0f);
  WorldQuad quad;
  const Vector2 half = size * 0.5f;
  // The corners go round the outline, so neighbours in the array share an edge. Each is turned
  // about the quad's own centre before being moved into place.
  const Vector2 local[4] = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
  for (int i = 0; i < 4; ++i)
    quad.corners[static_cast<std::size_t>(i)] =
        centre + Vector2(local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c);
  return quad;
}

TEST(ShapeOverlapTest, BoxesIn3D) {
  struct Case {
    const char* what;
    WorldBox a, b;
    bool overlap;
    Vector3 normal;  // from b towards a, when they overlap; zero: not checked
  };
  // In the short-corner case the centres are 1.414 apart along the diagonal, against reaches of
  // 0.707 + 0.5 = 1.207; at 0.8 the distance is 1.131 and they meet. The sheared box overlaps in x
  // and y, and only the true normal of its slanted face, (1, -1, 0), shows the gap: 1.131 against
  // 0.707 + 0.354 = 1.061. Using its half-edges as axes would miss that.
  const std::vector<Case> cases = {
      {"apart along x", Box({0, 0, 0}, Vector3::one), Box({1.2f, 0, 0}, Vector3::one), false, {}},
      {"overlapping along x", Box({0, 0, 0}, Vector3::one), Box({0.8f, 0, 0}, Vector3::one), true, {-1, 0, 0}},
      {"resting on top", Box({0, 0.9f, 0}, Vector3::one), Box({0, 0, 0}, {10, 1, 10}), true, {0, 1, 0}},
      {"touching faces", Box({0, 0, 0}, Vector3::one), Box({0, 0, 1}, Vector3::one), true, {0, 0, -1}},
      // The turned box's world box reaches the other one; the box itself does not.
      {"turned, corner short of the box", Box({0, 0, 0}, Vector3::one), Box({1, 1, 0}, Vector3::one, {0, 0, 45}),
       false, {}},
      {"turned, corner inside the box", Box({0, 0, 0}, Vector3::one), Box({0.8f, 0.8f, 0}, Vector3::one, {0, 0, 45}),
       true, Vector3(-1, -1, 0).Normalized()},
      // Only the crossing of the two top edges separates these.
      {"edges apart, turned about different axes", Box({0, 0, 0}, Vector3::one, {0, 0, 45}),
       Box({0, 1.6f, 0}, Vector3::one, {45, 0, 0}), false, {}},
      {"edges crossing, turned about different axes", Box({0, 0, 0}, Vector3::one, {0, 0, 45}),
       Box({0, 1.3f, 0}, Vector3::one, {45, 0, 0}), true, {0, -1, 0}},
      {"flat sheets in one plane, apart", Box({0, 0, 0}, {1, 1, 0}), Box({1, 1, 0}, {1, 1, 0}, {0, 0, 45}), false, {}},
      {"flat sheets in one plane, overlapping", Box({0, 0, 0}, {1, 1, 0}),
       Box({0.8f, 0.8f, 0}, {1, 1, 0}, {0, 0, 45}), true, {}},
      {"flat sheet through a box", Box({0, 0, 0}, Vector3::one), Box({0, 0, 0.2f}, {3, 3, 0}), true, {0, 0, -1}},
      {"sheared by its parent", Box({0, 0, 0}, Vector3::one),
       WorldBox{{1.4f, -0.2f, 0}, {Vector3(0.5f, 0, 0), Vector3(0.5f, 0.5f, 0), Vector3(0, 0, 0.5f)}}, false, {}},
  };
  for (const Case& c : cases) {
    Vector3 normal;
    EXPECT_EQ(engine::BoxesOverlap(c.a, c.b, normal), c.overlap) << c.what;
    // A zero normal marks overlapping cases where the direction is left open.
    const bool checkNormal = c.overlap && c.normal.SqrMagnitude() > 0;
    if (checkNormal) {
      EXPECT_EQ(normal, c.normal) << c.what << ": " << normal;
    }
    // Swapping the shapes must keep the answer and flip the normal, which catches a direction
    // fixed by an axis instead of by the centres.
    Vector3 reversed;
    EXPECT_EQ(engine::BoxesOverlap(c.b, c.a, reversed), c.overlap) << c.what << " (swapped)";
    if (checkNormal) {
      EXPECT_EQ(reversed, -c.normal) << c.what << " (swapped): " << reversed;
    }
  }
}

TEST(ShapeOverlapTest, BoxesIn2D) {
  struct Case {
    const char* what;
    WorldQuad a, b;
    bool overlap;
    Vector2 normal;  // zero: not checked
  };
  const float h = std::sqrt(0.5f);
  // A quad collapsed onto a diagonal segment: two of its edges have no length and the other two
  // run along (1, 1). Across that direction both segments project to the same point, so edge
  // normals alone find no gap and an axis along the line is needed.
  const WorldQuad line{{Vector2(0, 0), Vector2(0, 0), Vector2(2, 2), Vector2(2, 2)}};
  const WorldQuad lineFurther{{Vector2(2.5f, 2.5f), Vector2(2.5f, 2.5f), Vector2(4, 4), Vector2(4, 4)}};
  const std::vector<Case> cases = {
      {"apart", Quad({0, 0}, {1, 1}), Quad({0, 1.1f}, {1, 1}), false, {}},
      {"overlapping from above", Quad({0, 0.7f}, {1, 1}), Quad({0, 0}, {1, 1}), true, {0, 1}},
      {"turned, corner short", Quad({0, 0}, {1, 1}), Quad({1, 1}, {1, 1}, 45), false, {}},
      {"turned, corner inside", Quad({0, 0}, {1, 1}), Quad({0.8f, 0.8f}, {1, 1}, 45), true, {-h, -h}},
      {"a thin rod across", Quad({0, 0}, {1, 1}), Quad({0, 0}, {3, 0}), true, {0, 0}},
      {"two pieces of one line", line, lineFurther, false, {}},
  };
  for (const Case& c : cases) {
    Vector2 normal;
    EXPECT_EQ(engine::QuadsOverlap(c.a, c.b, normal), c.overlap) << c.what;
    // The thin rod shares its centre with the box, so a push either way is equally short and its
    // normal is not checked.
    if (c.overlap && c.normal.SqrMagnitude() > 0) {
      EXPECT_EQ(normal, c.normal) << c.what;
    }
  }
}

}  // namespace
