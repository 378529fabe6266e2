#pragma once
// The carve model of one workpiece: the 512 x 512 cover grid over the cover
// box, split into 8 x 8 blocks of 64 x 64 cells so that a carve stroke
// re-meshes only the blocks it changed, and the bottom data (the wood, the
// waste and the product as three 512 x 512 grids with their meshes).
//
// Cell (x, y) lies at x / 512 along the box's x axis and y / 512 along its
// z axis; cells outside the wood shape start carved and count toward
// completion. A cell once carved stays carved.
//
// Each region of uncarved cells becomes one mesh: a flat top face at the top
// of the box (UV channel 1 = (0, 0)) and side walls down to its bottom along
// every loop (UV channel 1 = (1, 0)). Meshes are owned here and refilled in
// place, so a stroke allocates nothing once the buffers have grown.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "platform/triangulator/Triangulator.h"
#include "workpiece/WoodInputData.h"
#include "workpiece/support/BoolGrid.h"
#include "workpiece/support/TexMeshData.h"
#include "workpiece/support/TexToMeshBuilder.h"

class WoodData {
 public:
  static constexpr int CoverResolution = 512;  // cells per side of the cover grid
  static constexpr int CoverCellSize = 64;     // cells per side of a block
  static constexpr int BottomResolution = 512;
  static constexpr int CoverBlockCount = CoverResolution / CoverCellSize;  // blocks per side

  // The vertex and index lists of one mesh under construction, kept so that
  // refilling a mesh allocates nothing.
  struct MeshBuffers {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uv0;
    std::vector<engine::Vector2> uv1;
    std::vector<int> triangles;
    std::vector<engine::Vector2> loop;  // one loop's points, normalized
  };

  // Everything one rebuild of a block needs, reused from block to block.
  struct MeshScratch {
    Support::TexMeshData regions;
    Support::TexToMeshBuilder::Workspace builder;
    MeshBuffers buffers;
  };

  class CoverSpatial {
   public:
    CoverSpatial();

    engine::Rect localRect;  // the block's part of the unit square; also its meshes' UV rectangle
    int startX = 0;
    int startY = 0;
    int width = 0;
    int height = 0;
    Support::BoolGrid carved;  // [local x, local y], true = carved
    int precarvedCount = 0;    // carved at creation: outside the wood shape
    int carvedCount = 0;       // the precarved ones included
    int length = 0;
    bool dirty = true;

    float carvedRatio() const;
    const std::vector<std::unique_ptr<engine::Mesh>>& meshes() const { return _meshes; }

    // Whether a disc of that radius around cell (x, y) can reach a cell of the block.
    bool Overlap(int x, int y, int radius) const;
    // Carves the block's cells within the disc; true when one changed.
    bool Carve(int x, int y, long long radiusSquared);
    // One cell in grid coordinates; false outside the block or when already carved.
    bool CarveAt(int x, int y);
    // The block's column of the cover box: its part in x and z, the full height.
    engine::Bounds GetLocalBounds(const engine::Bounds& bounds) const;
    engine::Rect GetLocalUVRect() const { return localRect; }
    // Rebuilds the meshes when dirty. The mesh list only grows; meshes past
    // the regions found are emptied and kept.
    void UpdateMesh(const engine::Bounds& localBounds, const engine::Rect& uvRect);
    void UpdateMesh(const engine::Bounds& localBounds, const engine::Rect& uvRect, MeshScratch& scratch);
    // "cover-spatial_{block x}-{block y}_{index}"
    std::unique_ptr<engine::Mesh> CreateMesh(int index) const;
    void Destroy();

   private:
    std::vector<std::unique_ptr<engine::Mesh>> _meshes;
  };

  class BottomData {
   public:
    // Cells whose wood or product pixel falls outside its mask count as
    // outside the wood or the product. productArea is the product's outline
    // as a grid [x, y] of any size (true inside).
    BottomData(const WoodInputData& wood, const Support::BoolGrid& productArea);

    int width = BottomResolution;
    int height = BottomResolution;
    Support::BoolGrid woodCarve;     // carved outside the wood
    Support::BoolGrid outsideCarve;  // carved outside the wood and inside the product: uncarved = waste
    Support::BoolGrid insideCarve;   // carved outside the wood and in wood outside the product: uncarved = product
    std::unique_ptr<engine::Mesh> woodMesh;     // "wood"
    std::unique_ptr<engine::Mesh> outsideMesh;  // "outside": the waste
    std::unique_ptr<engine::Mesh> insideMesh;   // "inside": the product

    // The "wood" mesh in bounds, the bottom box in its own space.
    void CreateMeshStep1(const engine::Bounds& bounds);
    // The waste and product meshes, and the product's outer outline on the
    // top plane of bounds (open: the first point is not repeated), or none
    // when there is no product piece.
    void CreateMeshStep2(const engine::Bounds& bounds, std::optional<std::vector<engine::Vector3>>& guideLoop);
    // Meshes the largest region of the grid (the first on equal areas) and
    // returns it, valid until the next Bake; null, and the mesh untouched,
    // when the grid has no region. A region the triangulator refuses leaves
    // the mesh empty.
    const Support::TexMeshData::PixelRegion* Bake(const Support::BoolGrid& carved, engine::Mesh& mesh,
                                                  const engine::Bounds& bounds);
    void Destroy();

   private:
    Support::TexMeshData regions_;
    Support::TexToMeshBuilder::Workspace builder_;
    MeshBuffers buffers_;
  };

  // productArea: the product's outline grid (see BottomData).
  WoodData(const WoodInputData& wood, const Support::BoolGrid& productArea);
  WoodData(const WoodData&) = delete;
  WoodData& operator=(const WoodData&) = delete;

  std::array<std::array<CoverSpatial, CoverBlockCount>, CoverBlockCount> coverSpatials;  // [block x][block y]
  BottomData bottomData;

  // A disc in normalized cover coordinates (x across, y along z; radius as
  // a fraction of the side). True when a cell changed.
  bool DoCarveAtNormPos(engine::Vector2 position, float radius);
  // The same in cells. A negative radius carves nothing.
  bool DoCarveAtPixel(int x, int y, int radius);
  // carved / total >= fromRatio, in floats, over every cell.
  bool IsFullyCarved(float fromRatio) const;
  bool IsFullyCarved() const;
  // Rebuilds the meshes of every dirty block inside bounds, the cover box in
  // the cover's own space.
  void UpdateCoverMesh(const engine::Bounds& bounds);
  // Frees every mesh of the blocks and of the bottom data, at once.
  void Destroy();

  // The top face and side walls of one region into mesh (cleared first).
  static void _ApplyMesh(const Support::TexMeshData::PixelRegion& region, const platform::Triangulation& triangulation,
                         engine::Mesh& mesh, const engine::Bounds& bounds, const engine::Rect& uvRect);
  static void _ApplyMesh(const Support::TexMeshData::PixelRegion& region, const platform::Triangulation& triangulation,
                         engine::Mesh& mesh, const engine::Bounds& bounds, const engine::Rect& uvRect,
                         MeshBuffers& buffers);
  // (Lerp(min.x, max.x, v.x), max.y, Lerp(min.z, max.z, v.y)), clamped.
  static engine::Vector3 _VertToPos(engine::Vector2 v, engine::Vector3 min, engine::Vector3 max);
  static engine::Vector3 _VertToPos(const platform::TriangulationVertex& v, engine::Vector3 min, engine::Vector3 max);

 private:
  MeshScratch scratch_;
};
