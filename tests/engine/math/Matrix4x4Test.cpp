/*
 * Exercises the 4x4 matrix: building it from position, rotation and scale, inverting, composing
 * and decomposing it, its memory layout, and its projection and look-at builders. TrsCases feeds
 * one shared table to several of the TRS tests, and NearMatrix compares whole matrices where
 * rounding rules out exact equality. Vectors are columns, so a product applies its right factor
 * first and translation sits in column three. The projection tests take points in a view space
 * that looks down -z, whereas LookAt places an object whose +z faces the target.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathExpect.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

struct TrsCase {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

const std::vector<TrsCase>& TrsCases() {
  static const std::vector<TrsCase> cases = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},      {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
      {{-4, 0.5f, 9}, {30, 60, 90}, {1, 1, 1}}, {{2, -3, 1}, {10, 200, -45}, {2, 0.5f, 3}},
      {{0, 0, 0}, {0, 90, 0}, {-1, 1, 1}},    {{100, -50, 25}, {-80, 15, 170}, {0.01f, 4, 1}},
  };
  return cases;
}

// The tolerance is absolute for each element, not relative, so a caller must choose it for the
// size of the entries it compares.
bool NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
  for (int i = 0; i < 16; ++i) {
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

TEST(Matrix4x4Trs, TimesInverseIsIdentity) {
  for (const TrsCase& c : TrsCases()) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " euler " << c.euler << " scale " << c.scale);
    // No row has a zero scale on an axis, so each matrix has an inverse; both orders of the
    // product are then checked.
    const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
    EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity, 1e-4f)) << m * m.inverse();
    EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity, 1e-4f));
  }
}

TEST(Matrix4x4Trs, MultiplyPointMatchesScaleRotateTranslate) {
  const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}, {-7, 4, 1}};
  for (const TrsCase& c : TrsCases()) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " euler " << c.euler << " scale " << c.scale);
    const Quaternion rotation = Quaternion::Euler(c.euler);
    const Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
    // Read from right to left: scale, rotate, translate. Putting the translation further right
    // would turn or scale the offset too.
    const Matrix4x4 composed =
        Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(c.scale);
    EXPECT_TRUE(NearMatrix(m, composed, 1e-5f));
    for (const Vector3& p : points) {
      const Vector3 expected = c.position + rotation * Vector3::Scale(p, c.scale);
      // The two point forms agree because a TRS matrix has 0, 0, 0, 1 as its last row, so w stays
      // 1. MultiplyVector leaves out the position, as a direction has none.
      EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-3f));
      EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-3f));
      EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(p, c.scale), 1e-3f));
    }
  }
}

TEST(Matrix4x4Trs, ProductAppliesTheRightFactorFirst) {
  const Matrix4x4 parent = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one);
  const Matrix4x4 child = Matrix4x4::TRS({0, 0, 2}, Quaternion::identity, {2, 2, 2});
  const Vector3 p(0, 0, 1);
  // child: (0,0,1) -> (0,0,4); parent turns forward to right: (4,0,0) + (10,0,0).
  EXPECT_TRUE(Near((parent * child).MultiplyPoint(p), Vector3(14, 0, 0), 1e-4f));
  EXPECT_TRUE(Near(parent.MultiplyPoint(child.MultiplyPoint(p)), Vector3(14, 0, 0), 1e-4f));
}

TEST(Matrix4x4Trs, DecomposesIntoPositionRotationAndScale) {
  for (const TrsCase& c : TrsCases()) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " euler " << c.euler << " scale " << c.scale);
    const Quaternion rotation = Quaternion::Euler(c.euler);
    const Matrix4x4 m = Matrix4x4::TRS(c.position, rotation, c.scale);
    EXPECT_TRUE(Near(m.GetPosition(), c.position, 1e-5f));
    // The mirrored row must give -1 back on x. Column lengths are never negative, so the sign has
    // to come from the handedness of the axes.
    EXPECT_TRUE(Near(m.lossyScale(), c.scale, 1e-4f));
    // A mirrored x column leaves up and forward, so the rotation survives.
    EXPECT_TRUE(SameRotation(m.rotation(), rotation, 0.02f));
  }
}

TEST(Matrix4x4Layout, ColumnMajorWithTranslationInColumnThree) {
  const Matrix4x4 m = Matrix4x4::Translate({5, 6, 7});
  const float* data = m.data();
  // An element at row r and column c sits at c * 4 + r, so column 3 starts at index 12.
  EXPECT_EQ(data[12], 5.0f);
  EXPECT_EQ(data[13], 6.0f);
  EXPECT_EQ(data[14], 7.0f);
  EXPECT_EQ(data[15], 1.0f);
  EXPECT_EQ(m(0, 3), 5.0f);
  EXPECT_EQ(m.GetColumn(3), Vector4(5, 6, 7, 1));
  EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 5));
  Matrix4x4 n;
  // Row comes first in both the call and the field name: row 2, column 1 is m21, stored at index
  // 6.
  n(2, 1) = 9.0f;
  EXPECT_EQ(n.m21, 9.0f);
  EXPECT_EQ(n.data()[1 * 4 + 2], 9.0f);
  n.SetRow(3, {1, 2, 3, 4});
  EXPECT_EQ(n.m31, 2.0f);
  // This overwrites m30, which SetRow had just set to 1; rows and columns are views of the same
  // sixteen values.
  n.SetColumn(0, {8, 0, 0, 0});
  EXPECT_EQ(n.m00, 8.0f);
  EXPECT_EQ(n.m30, 0.0f);
  EXPECT_EQ(Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)).transpose().transpose(),
            Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)));
  EXPECT_EQ(m.transpose().m30, 5.0f);
}

TEST(Matrix4x4Inverse, SingularGivesZero) {
  // A zero scale on y flattens space, so the determinant is 0 and no inverse exists. The zero
  // matrix is the agreed answer instead of a division by zero.
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
  // Mirroring one axis flips the sign of the determinant, which is how a mirrored transform can be
  // recognised.
  EXPECT_FLOAT_EQ(Matrix4x4::TRS({}, Quaternion::identity, {-1, 1, 1}).determinant(), -1.0f);
  EXPECT_TRUE(Matrix4x4::identity.isIdentity());
  EXPECT_FALSE(Matrix4x4::Translate({0, 0, 1}).isIdentity());
}

struct ProjectCase {
  Vector3 viewPoint;
  Vector3 clip;  // after the perspective divide
};

TEST(Matrix4x4Projection, PerspectiveMapsTheFrustumToTheClipCube) {
  // 90 degrees vertical, aspect 2, near 1, far 11: at depth d the frustum
  // spans y in [-d, d] and x in [-2d, 2d]; view space looks down -z.
  const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 11.0f);
  // In the last row the depth is 2, so the half width is 4 and the half height 2: 1 / 4 and 0.5 /
  // 2 both give 0.25. Depth is not linear: (1.2 * 2 - 2.2) / 2 = 0.1, where an even spread from
  // near to far would give -0.8.
  const std::vector<ProjectCase> cases = {
      {{0, 0, -1}, {0, 0, -1}},    {{0, 0, -11}, {0, 0, 1}},   {{2, 1, -1}, {1, 1, -1}},
      {{-22, -11, -11}, {-1, -1, 1}}, {{1, 0.5f, -2}, {0.25f, 0.25f, 0.1f}},
  };
  for (const ProjectCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewPoint);
    EXPECT_TRUE(Near(p.MultiplyPoint(c.viewPoint), c.clip, 1e-5f));
  }
  // Multiplying a Vector4 skips the divide that MultiplyPoint does, so w can still be read.
  const Vector4 homogeneous = p * Vector4(0, 0, -2, 1);
  EXPECT_FLOAT_EQ(homogeneous.w, 2.0f) << "w carries the view depth";
}

TEST(Matrix4x4Projection, OrthoMapsTheBoxToTheClipCube) {
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10.5f);
  // Near and far are distances, so the visible z values are negative. Depth is linear here: z = -3
  // is 2.5 of 10 past the near plane, a quarter of the way from -1 to 1, so -0.5.
  const std::vector<ProjectCase> cases = {
      {{-4, -2, -0.5f}, {-1, -1, -1}}, {{4, 2, -10.5f}, {1, 1, 1}}, {{0, 0, -5.5f}, {0, 0, 0}},
      {{2, 1, -3}, {0.5f, 0.5f, -0.5f}},
  };
  for (const ProjectCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewPoint);
    EXPECT_TRUE(Near(o.MultiplyPoint(c.viewPoint), c.clip, 1e-5f));
  }
  // A UI ortho with near -1 and far 1 keeps z = 0 at depth 0.
  EXPECT_TRUE(Near(Matrix4x4::Ortho(0, 800, 0, 600, -1, 1).MultiplyPoint({400, 150, 0}), Vector3(0, -0.5f, 0), 1e-6f));
}

TEST(Matrix4x4LookAt, PlacesAnObjectFacingTheTarget) {
  // The target lies straight along +z, so the rotation is the identity and only the position
  // shows.
  const Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up);
  EXPECT_TRUE(Near(m.GetPosition(), Vector3(1, 2, 3), 1e-6f));
  EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), Vector3::forward, 1e-6f));
  // Up is already at right angles to this look direction, so it must come through unchanged while
  // forward turns to left.
  const Matrix4x4 side = Matrix4x4::LookAt({0, 0, 0}, {-5, 0, 0}, Vector3::up);
  EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward), Vector3::left, 1e-6f));
  EXPECT_TRUE(Near(side.MultiplyVector(Vector3::up), Vector3::up, 1e-6f));
}

}  // namespace
