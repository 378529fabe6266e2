#pragma once
// 4x4 float matrix stored column-major, element mRC = row R, column C, so
// translation sits in m03, m13, m23 and data() can go straight to OpenGL.
// Points are column vectors: (A * B).MultiplyPoint(p) applies B first.

#include <iosfwd>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  // Declaration order is the memory order: column 0 first.
  float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
  float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
  float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
  float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
      : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w),
        m01(column1.x), m11(column1.y), m21(column1.z), m31(column1.w),
        m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
        m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

  static const Matrix4x4 identity, zero;

  // Element at (row, col), each 0..3; an index out of range is logged and
  // answers m00.
  constexpr float operator()(int row, int col) const { return this->*Member(row, col); }
  constexpr float& operator()(int row, int col) { return this->*Member(row, col); }
  // Element by column-major index 0..15.
  constexpr float operator[](int index) const { return this->*Member(index); }
  constexpr float& operator[](int index) { return this->*Member(index); }
  // The 16 floats, column-major.
  const float* data() const { return &m00; }

  constexpr Vector4 GetColumn(int index) const {
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
  }
  constexpr Vector4 GetRow(int index) const {
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
  }
  constexpr void SetColumn(int index, Vector4 c) {
    (*this)(0, index) = c.x; (*this)(1, index) = c.y; (*this)(2, index) = c.z; (*this)(3, index) = c.w;
  }
  constexpr void SetRow(int index, Vector4 r) {
    (*this)(index, 0) = r.x; (*this)(index, 1) = r.y; (*this)(index, 2) = r.z; (*this)(index, 3) = r.w;
  }
  constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

  // Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  void SetTRS(Vector3 position, Quaternion rotation, Vector3 scale) { *this = TRS(position, rotation, scale); }
  static Matrix4x4 Translate(Vector3 v);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 v);
  // OpenGL clip conventions: view space looks down -z, depth maps to [-1, 1].
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
  // Object-to-world matrix placing an object at from with its forward (z)
  // towards to: not a view matrix.
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

  // The zero matrix when this matrix is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;

  // Full transform with the perspective divide.
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform: ignores the bottom row.
  constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  }
  constexpr Vector3 MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
  }
  // Column lengths; x negative when the matrix mirrors.
  Vector3 lossyScale() const;
  // The rotation part with scale divided out.
  Quaternion rotation() const;

 private:
  using Element = float Matrix4x4::*;
  static constexpr Element Member(int index) {
    constexpr Element kMembers[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
        &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
        &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
    if (index < 0 || index > 15) {
      detail::ReportBadIndex("Matrix4x4", index);
      return kMembers[0];
    }
    return kMembers[index];
  }
  static constexpr Element Member(int row, int col) {
    if (row < 0 || row > 3 || col < 0 || col > 3) {
      detail::ReportBadIndex("Matrix4x4 (row * 10 + col)", row * 10 + col);
      return Member(0);
    }
    return Member(col * 4 + row);
  }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
constexpr Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
          m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
          m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}
// Column by column, with the approximate Vector4 equality.
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
         a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

inline constexpr Matrix4x4 Matrix4x4::identity{Vector4{1, 0, 0, 0}, Vector4{0, 1, 0, 0}, Vector4{0, 0, 1, 0},
                                               Vector4{0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "data() relies on 16 packed floats");

}  // namespace engine
