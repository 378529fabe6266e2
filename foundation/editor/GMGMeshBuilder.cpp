/*
 * Turns a grid of column heights into one mesh of flat tops and upright walls. The sparse entries
 * are first spread into a full table, so that looking up a neighbour costs no search. One walk
 * over the grid then collects quads in a QuadList, and the mesh receives the lists at the end. A
 * grid with no columns, or with too many, gives an empty mesh that still has its name, never null.
 */
#include "foundation/editor/GMGMeshBuilder.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace TarsinExtra {
namespace {

using engine::Vector2;
using engine::Vector3;

class QuadList {
 public:
  // corner is the bottom-left as seen from the front; right and up span the
  // quad, so corner, +up, +up+right, +right run clockwise for the viewer.
  void Add(Vector3 corner, Vector3 right, Vector3 up, float u) {
    // Indices start after the vertices already there: the second quad uses 4, 5, 6 and 4, 6, 7.
    // Quads share no vertices, so each face can have its own normal and u.
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {corner, corner + up, corner + up + right, corner + right});
    uvs.insert(uvs.end(), 4, Vector2(u, 0));
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }

  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
};

// Every column's height as Data::GetHeight gives it, in one pass over the entries.
std::vector<int> HeightTable(const GMGBuilder::Data& data, int columnsX, int columnsZ) {
  std::vector<int> table(static_cast<std::size_t>(columnsX) * static_cast<std::size_t>(columnsZ),
                         std::max(data.defaultHeight, 0));
  // Backwards, so that the first entry of a column is the one kept.
  for (auto it = data.heights.rbegin(); it != data.heights.rend(); ++it) {
    // Entries outside the grid are skipped, since their index would fall outside the table or land
    // on another column.
    if (it->x < 0 || it->x >= columnsX || it->z < 0 || it->z >= columnsZ) continue;
    table[static_cast<std::size_t>(it->x) + static_cast<std::size_t>(it->z) * static_cast<std::size_t>(columnsX)] =
        engine::Mathf::Clamp(it->y, 0, data.gridSize.y);
  }
  return table;
}

}  // namespace

std::unique_ptr<engine::Mesh> GMGMeshBuilder::Build(const GMGBuilder::Data& data, std::string name) {
  auto mesh = std::make_unique<engine::Mesh>(std::move(name));
  const int nx = data.gridSize.x;
  const int nz = data.gridSize.z;
  if (nx <= 0 || nz <= 0) return mesh;
  // Multiplied as long long, so that a huge grid can't overflow int and slip under the limit.
  if (static_cast<long long>(nx) * nz > kMaxColumns) {
    engine::Debug::LogError("GMGMeshBuilder: a grid of " + std::to_string(nx) + " x " + std::to_string(nz) +
                                " columns is larger than the " + std::to_string(kMaxColumns) + " allowed",
                            mesh.get());
    return mesh;
  }

  const std::vector<int> heights = HeightTable(data, nx, nz);
  const auto height = [&](int x, int z) {
    return heights[static_cast<std::size_t>(x) + static_cast<std::size_t>(z) * static_cast<std::size_t>(nx)];
  };
  const Vector3 scale = data.modelScale;
  // Centres the grid on the origin: 10 columns of width 1 run from -5 to 5.
  const float originX = -0.5f * static_cast<float>(nx) * scale.x;
  const float originZ = -0.5f * static_cast<float>(nz) * scale.z;
  const auto edgeX = [&](int x) { return originX + static_cast<float>(x) * scale.x; };
  const auto edgeZ = [&](int z) { return originZ + static_cast<float>(z) * scale.z; };
  const auto top = [&](int h) { return static_cast<float>(h) * scale.y; };
  const auto shade = [&](int h) {
    // The height as a share of the maximum, used as u: height 1 of 2 gives 0.5. A flat grid gives
    // 0 and avoids dividing by zero.
    return data.gridSize.y > 0 ? static_cast<float>(h) / static_cast<float>(data.gridSize.y) : 0.0f;
  };
  const Vector3 alongX(scale.x, 0, 0);
  const Vector3 alongZ(0, 0, scale.z);

  QuadList quads;
  // A wall in the plane x = at, facing +x (toward +1) or -x, from low to high.
  const auto wallX = [&](float at, int z, int low, int high, int facing) {
    const Vector3 up(0, top(high) - top(low), 0);
    if (facing > 0) {
      quads.Add({at, top(low), edgeZ(z)}, alongZ, up, shade(high));
    } else {
      // Seen from the -x side, left and right swap, so the quad starts at the far z edge and runs
      // back. Otherwise its winding would face the wrong way.
      quads.Add({at, top(low), edgeZ(z + 1)}, alongZ * -1.0f, up, shade(high));
    }
  };
  // A wall in the plane z = at, facing +z or -z.
  const auto wallZ = [&](float at, int x, int low, int high, int facing) {
    const Vector3 up(0, top(high) - top(low), 0);
    if (facing > 0) {
      quads.Add({edgeX(x + 1), top(low), at}, alongX * -1.0f, up, shade(high));
    } else {
      quads.Add({edgeX(x), top(low), at}, alongX, up, shade(high));
    }
  };

  for (int z = 0; z < nz; ++z) {
    for (int x = 0; x < nx; ++x) {
      const int h = height(x, z);
      quads.Add({edgeX(x), top(h), edgeZ(z)}, alongX, alongZ, shade(h));
      // Only the +x and +z neighbours are compared, so a step between two columns gets one wall,
      // not two. Heights 2 and 1 give a wall from 1 to 2 facing the lower column.
      if (x + 1 < nx && height(x + 1, z) != h) {
        const int other = height(x + 1, z);
        wallX(edgeX(x + 1), z, std::min(h, other), std::max(h, other), h > other ? 1 : -1);
      }
      if (z + 1 < nz && height(x, z + 1) != h) {
        const int other = height(x, z + 1);
        wallZ(edgeZ(z + 1), x, std::min(h, other), std::max(h, other), h > other ? 1 : -1);
      }
      // A column of height 0 would only get outer walls without area.
      if (!data.hasOuterEdge || h <= 0) continue;
      // Four separate tests, because a column can lie on several borders: in a 1 by 1 grid it gets
      // all four walls.
      if (x == 0) wallX(edgeX(0), z, 0, h, -1);
      if (x == nx - 1) wallX(edgeX(nx), z, 0, h, 1);
      if (z == 0) wallZ(edgeZ(0), x, 0, h, -1);
      if (z == nz - 1) wallZ(edgeZ(nz), x, 0, h, 1);
    }
  }

  mesh->SetVertices(quads.vertices);
  mesh->SetUVs(0, quads.uvs);
  mesh->SetTriangles(quads.triangles, 0);
  // Normals are worked out from the positions and triangles, so both must be set before this.
  mesh->RecalculateNormals();
  return mesh;
}

}  // namespace TarsinExtra
