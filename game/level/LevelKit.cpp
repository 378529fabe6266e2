/*
 * Fills authored level records from JSON and answers lookups on the lists they hold. Level
 * references are stored as asset names and turned into Level pointers while the GameBook is being
 * read, so a bad name stops the load and does not surface at a later lookup. A JSON null passes as
 * a null entry; OnPreBuild is the step that rejects those, for the main list only.
 */
#include "game/level/LevelKit.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "foundation/utils/ArrayExtensions.h"

namespace {

// A Level by asset name; null for a JSON null. A name that does not load
// fails at this node, so the error names the GameBook's field.
Level* ReadLevel(const engine::JsonReader& in) {
  if (in.json().is_null()) return nullptr;
  if (!in.json().is_string()) in.Fail("expected a Level asset name or null");
  std::string error;
  Level* level = engine::Resources::LoadQuiet<Level>(in.json().get<std::string>(), error);
  if (!level) in.Fail(error);
  return level;
}

std::vector<Level*> ReadLevels(const engine::JsonReader& list) {
  std::vector<Level*> out;
  const std::size_t count = list.ArraySize();
  for (std::size_t i = 0; i < count; ++i) out.push_back(ReadLevel(list.Element(i)));
  return out;
}

Level* Cycled(const std::vector<Level*>& list, int index) {
  // Empty lists are answered first, as there is nothing to wrap over. With three entries, index 4
  // gives entry 1 and index -1 gives entry 2.
  return list.empty() ? nullptr : TarsinExtra::ArrayExtensions::GetRepeat(list, index);
}

}  // namespace

void ReadAsset(engine::JsonReader& in, Level& out) { in.Field("guid", out.guid); }

void ReadAsset(engine::JsonReader& in, Levelable& /*out*/) { in.ExpectObject(); }

GameBook* GameBook::Book() { return engine::Resources::Load<GameBook>(AssetName); }

Level* GameBook::GetLevel(int index) const { return levels ? Cycled(*levels, index) : nullptr; }

Level* GameBook::GetBonusLevel(int index) const { return Cycled(bonusLevels, index); }

GameBook::PreBuildResult GameBook::OnPreBuild() const {
  bool fine = levels.has_value();
  // Keeps an absent list from being dereferenced. An empty list passes, since the loop finds no
  // null in it.
  if (fine)
    for (const Level* level : *levels) fine = fine && level != nullptr;
  if (fine) return {true, kPreBuildFine};
  engine::Debug::LogError(kPreBuildNullLevel);
  return {false, kPreBuildNullLevel};
}

void ReadAsset(engine::JsonReader& in, GameBook& out) {
  // The reset matters when a filled GameBook is read into again: it must not keep its older list.
  if (in.Has("levels"))
    out.levels = ReadLevels(in.Member("levels"));
  else
    out.levels.reset();
  out.bonusLevels = ReadLevels(in.Member("bonusLevels"));
  out.testLevel = ReadLevel(in.Member("testLevel"));
  in.Field("playTest", out.playTest);
}

TextureResources* TextureResources::Instance() { return engine::Resources::Load<TextureResources>(AssetName); }

void ReadAsset(engine::JsonReader& in, TextureResources& out) {
  in.Field("main", out.main);
  in.Field("outline", out.outline);
  in.Field("rectangle", out.rectangle);
}
