/*
 * Collects triangles in shared vertex and normal arrays, with one index list per submesh, and
 * copies them into a mesh in Build. The solids are cut into quads and triangles that all end in
 * AddTriangle, which alone decides winding, normal and whether a triangle is kept. The solids
 * therefore only supply corners in rim order and a rough outward direction. Use selects the index
 * list for whatever is added after it.
 */
#include "workpiece/tools/LowPolyMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Two unit vectors at right angles to axis (and to each other).
void Basis(Vector3 axis, Vector3& u, Vector3& v) {
  // The helper must not be nearly parallel to axis, or the cross product shrinks toward zero and
  // has no usable direction. For axis (0, 1, 0) it is right, giving u = (0, 0, 1) and v = (1, 0,
  // 0).
  const Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3::up : Vector3::right;
  u = Vector3::Cross(helper, axis).Normalized();
  v = Vector3::Cross(axis, u).Normalized();
}

}  // namespace

// At least one submesh exists, so the initial current_ of 0 is a valid index.
LowPolyMesh::LowPolyMesh(int submeshCount) : submeshes_(static_cast<std::size_t>(std::max(1, submeshCount))) {}

void LowPolyMesh::Use(int submesh) {
  current_ = std::clamp(submesh, 0, static_cast<int>(submeshes_.size()) - 1);
}

void LowPolyMesh::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  // The cross product is twice the triangle's area long, so this drops areas below 5e-7, whose
  // normal would be unreliable or zero.
  if (n.SqrMagnitude() < 1e-12f) return;
  // Only the sign matters, so outward need not be a unit vector. With a = (0, 0, 0), b = (1, 0,
  // 0), c = (0, 0, 1), n is (0, -1, 0); for outward = up, b and c swap and n becomes up.
  if (Vector3::Dot(n, outward) < 0) {
    std::swap(b, c);
    n = -n;
  }
  n = n.Normalized();
  auto& indices = submeshes_[static_cast<std::size_t>(current_)];
  for (const Vector3& p : {a, b, c}) {
    indices.push_back(static_cast<int>(vertices_.size()));
    vertices_.push_back(p);
    normals_.push_back(n);
  }
}

void LowPolyMesh::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
  // Both halves share the diagonal a-c, so when a equals b, or c equals d, one half is degenerate
  // and the other still covers the shape.
  AddTriangle(a, b, c, outward);
  AddTriangle(a, c, d, outward);
}

void LowPolyMesh::AddFrustum(Vector3 base, Vector3 axis, float length, float r0, float r1, int sides,
                             float twistDegrees) {
  sides = std::max(3, sides);
  const Vector3 dir = axis.Normalized();
  Vector3 u, v;
  Basis(dir, u, v);
  const Vector3 top = base + dir * length;
  const float twist = twistDegrees * engine::Mathf::Deg2Rad;
  auto rim = [&](Vector3 centre, float r, int i) {
    // At i = sides the angle is a full turn past the first corner, which closes the rim. Four
    // sides with a twist of 45 put the corners at 45, 135, 225 and 315 degrees.
    const float angle = twist + 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
    return centre + (u * std::cos(angle) + v * std::sin(angle)) * r;
  };
  for (int i = 0; i < sides; ++i) {
    const Vector3 a0 = rim(base, r0, i), a1 = rim(base, r0, i + 1);
    const Vector3 b0 = rim(top, r1, i), b1 = rim(top, r1, i + 1);
    const Vector3 mid = (a0 + a1 + b0 + b1) * 0.25f;
    // The parts along the axis cancel out, leaving a purely radial direction, for cones as well.
    const Vector3 out = mid - (base + top) * 0.5f;
    AddQuad(a0, a1, b1, b0, out);
    // Each side adds one slice of the cap's fan; a zero radius has no cap to fill.
    if (r0 > 0) AddTriangle(base, a0, a1, -dir);
    if (r1 > 0) AddTriangle(top, b0, b1, dir);
  }
}

void LowPolyMesh::AddBox(Vector3 center, Vector3 size, Quaternion rotation) {
  const Vector3 h = size * 0.5f;
  auto corner = [&](float sx, float sy, float sz) { return center + rotation * Vector3(sx * h.x, sy * h.y, sz * h.z); };
  struct Face {
    Vector3 normal;
    float s[4][3];
  };
  static constexpr float P = 1, N = -1;
  const Face faces[] = {
      {Vector3::right, {{P, N, N}, {P, P, N}, {P, P, P}, {P, N, P}}},
      {Vector3::left, {{N, N, N}, {N, N, P}, {N, P, P}, {N, P, N}}},
      {Vector3::up, {{N, P, N}, {N, P, P}, {P, P, P}, {P, P, N}}},
      {Vector3::down, {{N, N, N}, {P, N, N}, {P, N, P}, {N, N, P}}},
      {Vector3::forward, {{N, N, P}, {P, N, P}, {P, P, P}, {N, P, P}}},
      {Vector3::back, {{N, N, N}, {N, P, N}, {P, P, N}, {P, N, N}}},
  };
  for (const Face& f : faces) {
    AddQuad(corner(f.s[0][0], f.s[0][1], f.s[0][2]), corner(f.s[1][0], f.s[1][1], f.s[1][2]),
            corner(f.s[2][0], f.s[2][1], f.s[2][2]), corner(f.s[3][0], f.s[3][1], f.s[3][2]), rotation * f.normal);
  }
}

void LowPolyMesh::AddSphere(Vector3 center, float radius, int rings, int segments) {
  rings = std::max(2, rings);
  segments = std::max(3, segments);
  auto point = [&](int ring, int segment) {
    // Theta runs from the top pole to the bottom one: two rings give 0, 90 and 180 degrees, a
    // double pyramid.
    const float theta = engine::Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
    const float phi = 2.0f * engine::Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
    return center + Vector3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)) * radius;
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const Vector3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      const Vector3 out = (a + b + c + d) * 0.25f - center;
      AddQuad(a, b, c, d, out);  // the poles' quads fall back to triangles
    }
  }
}

int LowPolyMesh::triangleCount() const {
  std::size_t n = 0;
  for (const auto& s : submeshes_) n += s.size();
  return static_cast<int>(n / 3);
}

std::unique_ptr<engine::Mesh> LowPolyMesh::Build(std::string name) const {
  auto mesh = std::make_unique<engine::Mesh>(std::move(name));
  mesh->SetVertices(vertices_);
  mesh->SetNormals(normals_);
  mesh->SetSubMeshCount(static_cast<int>(submeshes_.size()));
  // The lists index the one vertex array shared by all submeshes, so they are passed on without
  // any offset.
  for (std::size_t i = 0; i < submeshes_.size(); ++i) mesh->SetTriangles(submeshes_[i], static_cast<int>(i));
  mesh->RecalculateBounds();
  return mesh;
}
