/*
 * Turns a template name from a JSON asset into the function that builds a level root. When
 * Resources loads the asset, ReadAsset reads the name, looks it up in a fixed table and keeps the
 * build function it finds. Later callers get the loaded asset through TryInstance, or through
 * Instance where the game cannot go on without it.
 */
#include "game/level/PrefabResources.h"

#include <array>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "game/scenes/LevelRootTemplate.h"

namespace {

// A new template needs an entry here and a larger array size; assets can name it from then on.
const std::array<PrefabResources::LevelRootTemplateEntry, 1> kLevelRootTemplates = {{
    {LevelRootTemplate::Name, &LevelRootTemplate::Build},
}};

}  // namespace

const PrefabResources* PrefabResources::TryInstance() { return engine::Resources::Load<PrefabResources>(AssetName); }

const PrefabResources& PrefabResources::Instance() {
  if (const PrefabResources* prefabs = TryInstance()) return *prefabs;
  engine::Debug::LogError("PrefabResources: the template names cannot be loaded; no level can be made");
  std::abort();
}

std::span<const PrefabResources::LevelRootTemplateEntry> PrefabResources::LevelRootTemplates() {
  return kLevelRootTemplates;
}

// The match is exact, including case. The result points into the static table, so it stays valid
// and nobody frees it.
const PrefabResources::LevelRootTemplateEntry* PrefabResources::FindLevelRootTemplate(std::string_view name) {
  for (const LevelRootTemplateEntry& entry : kLevelRootTemplates)
    if (entry.name == name) return &entry;
  return nullptr;
}

void ReadAsset(engine::JsonReader& in, PrefabResources& out) {
  in.Field("levelRootPrefab", out.levelRootPrefabName);
  const PrefabResources::LevelRootTemplateEntry* entry =
      PrefabResources::FindLevelRootTemplate(out.levelRootPrefabName);
  if (!entry) {
    std::string names;
    // Appended piece by piece: a temporary string put in front of another
    // trips GCC 12's -Wrestrict at -O3 (a false positive in libstdc++).
    for (const auto& known : PrefabResources::LevelRootTemplates()) {
      if (!names.empty()) names += ", ";
      names += '"';
      names += known.name;
      names += '"';
    }
    // Fail has to leave this function, because entry is null here and is dereferenced right after
    // the block.
    in.Member("levelRootPrefab")
        .Fail("names no level-root template: \"" + out.levelRootPrefabName + "\" (known: " + names + ")");
  }
  out.levelRootPrefab = entry->build;
}
