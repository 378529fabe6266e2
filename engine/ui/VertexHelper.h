#pragma once
// VertexHelper: the mesh a graphic builds in its RectTransform's local space
// (vertices with colour and texture coordinates, triangles as index
// triples). Graphics fill it in OnPopulateMesh; custom-mesh graphics add
// their own vertices and triangles.

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct UIMeshVertex {
  Vector3 position;
  Color32 color;
  Vector2 uv;
};

class VertexHelper {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
  }
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(Vector3 position, Color32 color, Vector2 uv) { vertices_.push_back({position, color, uv}); }
  // Indices of vertices already added; a triangle naming a missing vertex is
  // logged and dropped.
  void AddTriangle(int i0, int i1, int i2);
  // A quad over `position` with texture coordinates `uv`, as two triangles
  // (bottom-left, top-left, top-right, bottom-right).
  void AddQuad(const Rect& position, const Rect& uv, Color32 color);

  const std::vector<UIMeshVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  UIMeshVertex& vertex(int index) { return vertices_.at(static_cast<std::size_t>(index)); }

 private:
  std::vector<UIMeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
