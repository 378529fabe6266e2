/*
 * Keeps the sparse height grid of a ground and turns it into a mesh on request. Columns without an
 * entry fall back to the default height, so readers combine both sources. Build passes the data to
 * GMGMeshBuilder and the finished mesh to the hub.
 */
#include "foundation/editor/GMGBuilder.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "foundation/editor/GMGHub.h"
#include "foundation/editor/GMGMeshBuilder.h"
#include "foundation/text/TextFormat.h"

namespace TarsinExtra {

using engine::Mathf;

int GMGBuilder::Data::GetHeight(int x, int z) const {
  for (const engine::Vector3Int& entry : heights) {
    if (entry.x == x && entry.z == z) return Mathf::Clamp(entry.y, 0, gridSize.y);
  }
  return std::max(defaultHeight, 0);
}

void GMGBuilder::Data::SetHeight(int x, int z, int height) {
  // Old entries go first, so repeated calls leave one entry per column, which the count in
  // AreAllSlotsModified relies on.
  std::erase_if(heights, [&](const engine::Vector3Int& entry) { return entry.x == x && entry.z == z; });
  if (height >= 0) heights.push_back({x, Mathf::Clamp(height, 0, gridSize.y), z});
}

bool GMGBuilder::Data::IsInGrid(engine::Vector3Int p, bool includeFarEnd) const {
  // The 64-bit extra widens the sum, so the largest int size can't overflow. With gridSize.x at
  // 10, x = 10 passes only with includeFarEnd.
  const std::int64_t extra = includeFarEnd ? 1 : 0;
  return p.x >= 0 && p.x < gridSize.x + extra && p.z >= 0 && p.z < gridSize.z + extra;
}

bool GMGBuilder::Data::AreAllSlotsModified() const {
  return static_cast<std::int64_t>(heights.size()) == static_cast<std::int64_t>(gridSize.x) * gridSize.z;
}

int GMGBuilder::Data::GetMaxHeight() const {
  if (heights.empty()) return defaultHeight;
  int highest = heights.front().y;
  for (const engine::Vector3Int& entry : heights) highest = std::max(highest, entry.y);
  // In a 10 by 10 grid with default 1 and a single entry of 0, the answer is 1, the height of the
  // other columns.
  return AreAllSlotsModified() ? highest : std::max(highest, defaultHeight);
}

engine::Bounds GMGBuilder::Data::FlatTopBounds() const {
  return {engine::Vector3(0, static_cast<float>(gridSize.y), 0),
          engine::Vector3(static_cast<float>(gridSize.x) * modelScale.x, 0, static_cast<float>(gridSize.z) * modelScale.z)};
}

std::string GMGBuilder::MeshName(float gameTime) { return TextFormat::Format("gmg-temp-{0}", gameTime); }

bool GMGBuilder::IsMeshFromBuilder(const engine::Mesh* mesh) {
  return mesh && mesh->name().starts_with(kMeshPrefix);
}

void GMGBuilder::Build() {
  if (!hub_) hub_ = GetComponent<GMGHub>();
  GMGHub* hub = hub_.get();
  if (!hub) {
    engine::Debug::Log("No GMGHub", this);
    return;
  }
  hub->SetMesh(GMGMeshBuilder::Build(data, MeshName(engine::Time::time())));
}

}  // namespace TarsinExtra
