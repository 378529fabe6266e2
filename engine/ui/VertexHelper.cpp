/*
 * Appends triangles and quads to a mesh under construction; quads go through the same two adders
 * that callers use.
 */
#include "engine/ui/VertexHelper.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

void VertexHelper::AddTriangle(int i0, int i1, int i2) {
  const int count = currentVertCount();
  // All three indices are checked before the first push, so a bad one never leaves part of a
  // triangle in indices_.
  for (int i : {i0, i1, i2}) {
    if (i < 0 || i >= count) {
      Debug::LogError("VertexHelper::AddTriangle: index " + std::to_string(i) + " outside " +
                      std::to_string(count) + " vertices");
      return;
    }
  }
  indices_.push_back(static_cast<std::uint32_t>(i0));
  indices_.push_back(static_cast<std::uint32_t>(i1));
  indices_.push_back(static_cast<std::uint32_t>(i2));
}

void VertexHelper::AddQuad(const Rect& position, const Rect& uv, Color32 color) {
  // Read before the vertices are added: with 8 present, the triangles are 8, 9, 10 and 10, 11, 8.
  const int first = currentVertCount();
  AddVert({position.xMin(), position.yMin(), 0}, color, {uv.xMin(), uv.yMin()});
  AddVert({position.xMin(), position.yMax(), 0}, color, {uv.xMin(), uv.yMax()});
  AddVert({position.xMax(), position.yMax(), 0}, color, {uv.xMax(), uv.yMax()});
  AddVert({position.xMax(), position.yMin(), 0}, color, {uv.xMax(), uv.yMin()});
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first + 2, first + 3, first);
}

}  // namespace engine
