#pragma once
// The builder of a ground made of a grid of columns, each with an integer
// height, and its height grid. A builder names each ground mesh it makes
// "gmg-temp-" followed by the game time, so that the hub showing it knows
// which meshes it may destroy when it swaps in a new one.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/render/Mesh.h"

namespace TarsinExtra {

class GMGHub;

class GMGBuilder : public engine::Behaviour {
 public:
  // Columns on an x-z grid: gridSize.x by gridSize.z columns, none higher
  // than gridSize.y. Only columns whose height was set have an entry.
  class Data {
   public:
    int defaultHeight = 1;
    engine::Vector3Int gridSize{10, 2, 10};
    engine::Vector3 modelScale{1, 1, 1};  // size of one grid unit in the model
    bool hasOuterEdge = true;
    std::vector<engine::Vector3Int> heights;  // (x, height, z)

    // The first entry's height limited to [0, gridSize.y]; a column without
    // entry has max(defaultHeight, 0).
    int GetHeight(int x, int z) const;
    int GetHeight(engine::Vector2Int xz) const { return GetHeight(xz.x, xz.y); }
    int GetHeight(engine::Vector3Int p) const { return GetHeight(p.x, p.z); }
    // Replaces the column's entries by (x, height limited to [0, gridSize.y],
    // z); a negative height returns the column to the default.
    void SetHeight(int x, int z, int height);
    void SetHeight(engine::Vector2Int xz, int height) { SetHeight(xz.x, xz.y, height); }
    void SetHeight(engine::Vector3Int p) { SetHeight(p.x, p.z, p.y); }
    // x and z in the grid, each upper limit one larger with includeFarEnd;
    // y is not looked at.
    bool IsInGrid(engine::Vector3Int p, bool includeFarEnd = false) const;
    bool AreAllSlotsModified() const;
    // The largest entry, raised to defaultHeight while some column is unset.
    int GetMaxHeight() const;
    // The flat top of the grid: centred at (0, gridSize.y, 0), with the
    // grid's size in the model and no height.
    engine::Bounds FlatTopBounds() const;
    // A copy with its own list of entries.
    Data Clone() const { return *this; }
  };

  static constexpr const char* kMeshPrefix = "gmg-temp-";

  Data data;

  // The name of a mesh built at `gameTime` seconds of game time.
  static std::string MeshName(float gameTime);
  // True for an existing mesh whose name starts with the builder's prefix.
  static bool IsMeshFromBuilder(const engine::Mesh* mesh);

  // With a GMGHub on this object (looked up until found, then kept): builds
  // the ground mesh of `data` (GMGMeshBuilder), named MeshName of the game
  // time, and hands it to the hub, which owns it from then on. Without a
  // hub it logs "No GMGHub".
  void Build();

 private:
  engine::Ref<GMGHub> hub_;
};

}  // namespace TarsinExtra
