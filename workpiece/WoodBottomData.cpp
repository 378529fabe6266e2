/*
 * Sorts the bottom grid's cells into wood, waste and product masks and turns each mask into a
 * mesh. The constructor fills all three masks once by sampling the wood and product grids; the two
 * mesh steps then hand them to Bake, which picks the largest uncarved region, triangulates it and
 * fills the mesh. Bake works through scratch members shared by its calls, so its result must be
 * used before the next one. Destroy drops the meshes but keeps the masks, so the steps can run
 * again.
 */
#include <cstddef>

#include "engine/core/Debug.h"
#include "foundation/math/MathExtensions.h"
#include "foundation/math/MathUtils.h"
#include "workpiece/WoodData.h"
#include "workpiece/support/TexToMesh.h"

using engine::Vector2Int;
using TarsinExtra::MathExtensions;
using TarsinExtra::MathUtils;

namespace {

bool InArea(const Support::BoolGrid& area, Vector2Int cell) { return area.Contains(cell) && area(cell); }

}  // namespace

WoodData::BottomData::BottomData(const WoodInputData& wood, const Support::BoolGrid& productArea) {
  woodCarve.Reset(width, height);
  outsideCarve.Reset(width, height);
  insideCarve.Reset(width, height);
  const Vector2Int gridSize{width, height};
  const Vector2Int woodSize{wood.width, wood.height};
  const Vector2Int productSize = productArea.size();
  for (int col = 0; col < width; ++col) {
    for (int row = 0; row < height; ++row) {
      const Vector2Int c{col, row};
      const Vector2Int w = MathUtils::ScaleCoords(c, gridSize, woodSize, MathExtensions::ToIntType::Floored);
      if (InArea(wood.inArea, w)) {
        const Vector2Int p = MathUtils::ScaleCoords(c, gridSize, productSize, MathExtensions::ToIntType::Floored);
        if (InArea(productArea, p)) {
          // A wood cell stays uncarved in exactly one of these two grids: a product cell is carved
          // out of the waste here, any other out of the product below.
          outsideCarve.Set(c, true);
        } else {
          insideCarve.Set(c, true);
        }
      } else {
        woodCarve.Set(c, true);
        outsideCarve.Set(c, true);
        insideCarve.Set(c, true);
      }
    }
  }
}

void WoodData::BottomData::CreateMeshStep1(const engine::Bounds& bounds) {
  if (!woodMesh) woodMesh = std::make_unique<engine::Mesh>("wood");
  Bake(woodCarve, *woodMesh, bounds);
}

void WoodData::BottomData::CreateMeshStep2(const engine::Bounds& bounds,
                                           std::optional<std::vector<engine::Vector3>>& guideLoop) {
  if (!outsideMesh) outsideMesh = std::make_unique<engine::Mesh>("outside");
  Bake(outsideCarve, *outsideMesh, bounds);
  if (!insideMesh) insideMesh = std::make_unique<engine::Mesh>("inside");
  // The product is baked last because the returned region lives in regions_, which another Bake
  // would overwrite before the outline is read.
  const Support::TexMeshData::PixelRegion* product = Bake(insideCarve, *insideMesh, bounds);
  if (product == nullptr) {
    guideLoop.reset();
    return;
  }
  const engine::Vector3 min = bounds.min();
  const engine::Vector3 max = bounds.max();
  std::vector<engine::Vector3> points;
  points.reserve(product->outLoop.size());
  // Bake returns the region even when its triangulation failed, so an outline can exist beside an
  // empty mesh.
  for (const Vector2Int cell : product->outLoop) points.push_back(_VertToPos(product->PixelToNormalized(cell), min, max));
  guideLoop = std::move(points);
}

const Support::TexMeshData::PixelRegion* WoodData::BottomData::Bake(const Support::BoolGrid& carved,
                                                                     engine::Mesh& mesh, const engine::Bounds& bounds) {
  Support::TexToMesh::CreateTexMeshData(carved, regions_);
  const Support::TexMeshData::PixelRegion* largest = nullptr;
  for (const Support::TexMeshData::PixelRegion& region : regions_.regions) {
    // With areas 40, 90 and 90 the second region wins, since only a strictly larger one replaces
    // it.
    if (largest == nullptr || region.area > largest->area) largest = &region;
  }
  if (largest == nullptr) return nullptr;
  const platform::Triangulation* triangulation = Support::TexToMeshBuilder::BuildRaw(*largest, builder_);
  if (triangulation == nullptr) {
    engine::Debug::LogError("WoodData.BottomData.Bake: the largest region of '" + mesh.name() +
                            "' could not be triangulated; the mesh stays empty");
    mesh.Clear();
    return largest;
  }
  _ApplyMesh(*largest, *triangulation, mesh, bounds, engine::Rect(0, 0, 1, 1), buffers_);
  return largest;
}

void WoodData::BottomData::Destroy() {
  woodMesh.reset();
  outsideMesh.reset();
  insideMesh.reset();
}
