#pragma once
// LowPolyMesh: builds the flat-shaded meshes of the tool models from a few
// solids (frusta, boxes, faceted spheres), one submesh per colour. Every
// triangle gets its own three vertices and its face normal, which gives the
// faceted look, and is wound so that its front faces outward (clockwise as
// seen from outside).

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

class LowPolyMesh {
 public:
  explicit LowPolyMesh(int submeshCount);

  // Later solids go into this submesh.
  void Use(int submesh);

  // A triangle whose front faces the side `outward` points to; degenerate
  // triangles are skipped.
  void AddTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 outward);
  // a, b, c, d around the quad's rim.
  void AddQuad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d, engine::Vector3 outward);

  // A capped frustum along axis from base: radius r0 at the base, r1 at the
  // other end (0 makes a cone), `sides` faces, turned by twistDegrees about
  // the axis (to line up facets).
  void AddFrustum(engine::Vector3 base, engine::Vector3 axis, float length, float r0, float r1, int sides,
                  float twistDegrees = 0);
  // A box of the given size about its centre, turned by rotation.
  void AddBox(engine::Vector3 center, engine::Vector3 size,
              engine::Quaternion rotation = engine::Quaternion::identity);
  // A faceted sphere of `rings` bands and `segments` slices (about y).
  void AddSphere(engine::Vector3 center, float radius, int rings, int segments);

  int triangleCount() const;
  std::unique_ptr<engine::Mesh> Build(std::string name) const;

 private:
  std::vector<engine::Vector3> vertices_;
  std::vector<engine::Vector3> normals_;
  std::vector<std::vector<int>> submeshes_;
  int current_ = 0;
};
