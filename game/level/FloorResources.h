#pragma once
// FloorResources: the asset "FloorResources": the floor materials of the two
// looks of the background A/B choice. Set A is the cartoon look, set B the
// natural wood floor. Loaded by name on first use and kept by the current
// engine's resource cache with the textures its materials name.
//
// Which set is in use: GameConfig's backgroundABForce decides when it forces
// a look (Cartoon: A, Real: B); otherwise the remote configuration's
// background choice does (B when it reports B, else A).
//
// Asset fields: "floorMaterials_A", "floorMaterials_B": lists of materials
// {"shader", optional "color", optional "floats": {name: value}, optional
// "textures": {name: texture}}. The shader must exist and have "_MainTex";
// every texture and float must name a property of the shader. A list may be
// empty: the floor then keeps the material it has.

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/resources/JsonReader.h"
#include "workpiece/GameConfig.h"

class FloorResources {
 public:
  static constexpr const char* AssetName = "FloorResources";
  // A set far larger than any look needs; the error names the limit.
  static constexpr std::size_t kMaxMaterials = 64;

  using MaterialSet = std::vector<std::unique_ptr<engine::Material>>;

  MaterialSet floorMaterials_A;
  MaterialSet floorMaterials_B;

  // The asset, loaded on first use; null (after an error naming the file and
  // the field) when it is missing or malformed. Every call asks the resource
  // cache, so a cleared cache or a new engine loads it afresh.
  static FloorResources* Instance();

  // The set in use for this run: from GameConfig (when it cannot be loaded,
  // as if nothing were forced) and the remote configuration.
  const MaterialSet& floorMaterials() const;
  // The set for a forced look and the remote report.
  const MaterialSet& MaterialsFor(GameConfig::BGABForce force, bool remoteBackgroundB) const;
  // Whether set B is the one in use for a forced look and the remote report.
  static bool UsesSetB(GameConfig::BGABForce force, bool remoteBackgroundB);
};

void ReadAsset(engine::JsonReader& in, FloorResources& out);
