/*
 * Builds transform and projection matrices, multiplies and inverts them, and reads scale and
 * rotation back out. The builders fill in a zero matrix, or start from identity or a rotation.
 * Inverse, transpose and determinant go through glm by copying the elements across, while the
 * product is written out here. TRS and LookAt produce object-to-world matrices that lossyScale and
 * rotation take apart again.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <ostream>

#include <glm/glm.hpp>

#include "engine/math/detail/Format.h"

namespace engine {

namespace {

// Both store column-major, so the floats copy over in order.
glm::mat4 ToGlm(const Matrix4x4& m) {
  glm::mat4 result;
  for (int col = 0; col < 4; ++col) {
    // glm indexes column first, operator() row first, hence the swapped indices.
    for (int row = 0; row < 4; ++row) result[col][row] = m(row, col);
  }
  return result;
}

Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 result;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) result(row, col) = g[col][row];
  }
  return result;
}

}  // namespace

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      result(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    }
  }
  return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  const Matrix4x4 r = Rotate(rotation);
  Matrix4x4 result = r;
  // Scaling the columns of the rotation equals rotation * scale without a full product; their
  // bottom elements are 0 and stay so.
  result.SetColumn(0, r.GetColumn(0) * scale.x);
  result.SetColumn(1, r.GetColumn(1) * scale.y);
  result.SetColumn(2, r.GetColumn(2) * scale.z);
  result.SetColumn(3, Vector4(position.x, position.y, position.z, 1.0f));
  return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  Matrix4x4 result = identity;
  result.m03 = v.x;
  result.m13 = v.y;
  result.m23 = v.z;
  return result;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  // Expects a unit quaternion. 90 degrees about z has z = w = 0.7071, so zz and wz are 1, m00 is
  // 0, m10 is 1 and the x axis turns to y.
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 m;
  m.m00 = 1.0f - (yy + zz); m.m01 = xy - wz;          m.m02 = xz + wy;
  m.m10 = xy + wz;          m.m11 = 1.0f - (xx + zz); m.m12 = yz - wx;
  m.m20 = xz - wy;          m.m21 = yz + wx;          m.m22 = 1.0f - (xx + yy);
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  Matrix4x4 m;
  m.m00 = v.x;
  m.m11 = v.y;
  m.m22 = v.z;
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m;
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  // With zNear 1 and zFar 3, m22 is -1 and m23 is -2: view z -1 maps to -1 and z -3 to 1.
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  m.m33 = 1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  // fovDegrees is the full vertical angle, so half of it goes to tan: 90 degrees gives 1.
  const float cotangent = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 m;
  m.m00 = cotangent / aspect;
  m.m11 = cotangent;
  m.m22 = (zFar + zNear) / (zNear - zFar);
  m.m23 = 2.0f * zFar * zNear / (zNear - zFar);
  // Makes clip w equal -z, the distance ahead of the viewer that MultiplyPoint divides by; m33
  // must stay 0 for this.
  m.m32 = -1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m;
  m.m00 = 2.0f * zNear / (right - left);
  m.m11 = 2.0f * zNear / (top - bottom);
  // Off-centre shift; 0 when left and right mirror each other, as in Perspective.
  m.m02 = (right + left) / (right - left);
  m.m12 = (top + bottom) / (top - bottom);
  m.m22 = -(zFar + zNear) / (zFar - zNear);
  m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
  m.m32 = -1.0f;
  return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::inverse() const {
  const glm::mat4 g = ToGlm(*this);
  // An exact test: a nearly singular matrix still goes on to be inverted.
  if (glm::determinant(g) == 0.0f) return zero;
  return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

float Matrix4x4::determinant() const { return glm::determinant(ToGlm(*this)); }

bool Matrix4x4::isIdentity() const {
  for (int i = 0; i < 16; ++i) {
    // Exact comparison, stricter than the approximate operator==: one rounding error makes it
    // false.
    if ((*this)[i] != identity[i]) return false;
  }
  return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const Vector3 affine = MultiplyPoint3x4(p);
  const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  // w is 1 for affine matrices, so the divide matters only for projections.
  return affine / w;
}

Vector3 Matrix4x4::lossyScale() const {
  Vector3 scale{Vector3(GetColumn(0)).Magnitude(), Vector3(GetColumn(1)).Magnitude(),
                Vector3(GetColumn(2)).Magnitude()};
  const float det3 = Vector3::Dot(Vector3::Cross(Vector3(GetColumn(0)), Vector3(GetColumn(1))), Vector3(GetColumn(2)));
  // A negative determinant means an odd number of flipped axes. Which ones is lost, so x takes the
  // sign: scale (2, -3, 4) reads back as (-2, 3, 4).
  if (det3 < 0.0f) scale.x = -scale.x;
  return scale;
}

Quaternion Matrix4x4::rotation() const {
  // Up and forward fix the rotation; the x column only carries scale or a
  // mirror, which a rotation cannot express.
  return Quaternion::LookRotation(Vector3(GetColumn(2)), Vector3(GetColumn(1)));
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
  // Prints row by row, though memory runs by column.
  for (int row = 0; row < 4; ++row) {
    if (row > 0) os << ' ';
    detail::WriteComponents(os, {m(row, 0), m(row, 1), m(row, 2), m(row, 3)});
  }
  return os;
}

}  // namespace engine
