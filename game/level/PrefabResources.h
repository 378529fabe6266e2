#pragma once
// PrefabResources: the asset "PrefabResources" (assets/PrefabResources.json)
// that names the templates the game copies at run time. Its one field,
// "levelRootPrefab", names the level-root template; names resolve through
// a small table of the templates built in code (game/scenes), so an asset
// can only pick among templates that exist. An unknown name fails at load,
// naming the file, the field and the names there are.

#include <span>
#include <string>
#include <string_view>

#include "engine/resources/JsonReader.h"
#include "foundation/utils/ObjectUtils.h"

class LevelRoot;

class PrefabResources {
 public:
  static constexpr const char* AssetName = "PrefabResources";

  struct LevelRootTemplateEntry {
    std::string_view name;
    LevelRoot* (*build)(engine::Transform* parent);
  };

  std::string levelRootPrefabName;
  TarsinExtra::ObjectTemplate<LevelRoot> levelRootPrefab;

  // The asset, loaded on first use and kept by Resources; null after an
  // error naming the file and the field.
  static const PrefabResources* TryInstance();
  // As TryInstance; a load failure is logged and stops the program.
  static const PrefabResources& Instance();

  // The level-root templates the asset may name.
  static std::span<const LevelRootTemplateEntry> LevelRootTemplates();
  static const LevelRootTemplateEntry* FindLevelRootTemplate(std::string_view name);
};

// "levelRootPrefab": the name of a level-root template of the table.
void ReadAsset(engine::JsonReader& in, PrefabResources& out);
