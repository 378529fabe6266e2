#pragma once
// Builds the ground mesh of a column height grid. The grid lies centred on
// the origin in x and z, one column per gridSize cell, each
// modelScale.x by modelScale.z wide; column (x, z) rises from y = 0 to its
// height times modelScale.y.
//
// Faces, each a quad of its own (flat normals), front faces outward:
// - the top of every column, at its height (a column of height 0 is floor);
// - a wall wherever two neighbouring columns differ, from the lower top to
//   the higher one, facing the lower column;
// - with hasOuterEdge, the walls round the grid's rim, from 0 to each rim
//   column's height, facing out.
// UV0 is (height / gridSize.y, 0) of the column a face belongs to (the
// higher one for a wall between two), so a gradient texture shades the
// ground by height. Neighbouring tops of one height are not merged.

#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "foundation/editor/GMGBuilder.h"

namespace TarsinExtra {

class GMGMeshBuilder {
 public:
  // Grids of more columns are refused with an error (the mesh is empty), so
  // a mistyped size cannot ask for gigabytes.
  static constexpr long long kMaxColumns = 1 << 20;

  static std::unique_ptr<engine::Mesh> Build(const GMGBuilder::Data& data, std::string name);
};

}  // namespace TarsinExtra
