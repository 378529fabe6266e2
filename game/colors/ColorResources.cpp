#include "game/colors/ColorResources.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"


namespace {

// A catalogue a test installed in the running engine; it goes with that engine.
struct ColorCatalogueForTests {
  ColorResources* catalogue = nullptr;
};

}  // namespace

// Resources keeps the loaded asset for the life of the engine, so the
// catalogue remembers on itself whether Init ran: a new engine loads a new
// one, which is initialised again.
ColorResources* ColorResources::TryInstance() {
  if (const engine::Engine* engine = engine::Engine::TryGet())
    if (const auto* slot = engine->FindService<ColorCatalogueForTests>(); slot && slot->catalogue)
      return slot->catalogue;
  ColorResources* catalogue = engine::Resources::Load<ColorResources>(AssetName);
  if (catalogue && !catalogue->initialized_) catalogue->Init();
  return catalogue;
}

ColorResources& ColorResources::Instance() {
  if (ColorResources* catalogue = TryInstance()) return *catalogue;
  engine::Debug::LogError("ColorResources: the colour catalogue cannot be loaded; the game cannot paint without it");
  std::abort();
}

void ColorResources::SetInstanceForTests(ColorResources* catalogue) {
  engine::Engine* engine = engine::Engine::TryGet();
  if (!engine) {
    engine::Debug::LogError("ColorResources: no engine is running to hold a catalogue for tests");
    return;
  }
  if (auto* slot = engine->FindService<ColorCatalogueForTests>()) {
    slot->catalogue = catalogue;
  } else if (catalogue) {
    engine->AddService(std::make_shared<ColorCatalogueForTests>(ColorCatalogueForTests{catalogue}));
  }
}

void ColorResources::Init() {
  initialized_ = true;
  if (colorSets.empty()) return;
  ColorSet& defaultSet = colorSets.front();
  defaultSet.SetIsDefault(true);
  defaultSet.SetHadBought(true);
  for (ColorSet& set : colorSets) set.SetupIndex();
}

ColorSet* ColorResources::FindSet(std::string_view id) {
  for (ColorSet& set : colorSets)
    if (set.id == id) return &set;
  return nullptr;
}

ColorSet* ColorResources::DefaultSet() {
  for (ColorSet& set : colorSets)
    if (set.IsDefault()) return &set;
  return nullptr;
}

ColorResources::Selection ColorResources::SelectedColor() {
  // "" is no selection even if a set had an empty id (the asset refuses one).
  const std::string id = engine::PlayerPrefs::GetString(KeyCurrentSet, "");
  if (id.empty()) return {};
  ColorSet* set = FindSet(id);
  if (!set || set->colorDatas.empty()) return {};
  const int stored = engine::PlayerPrefs::GetInt(KeyCurrentIndex, 0);
  const int index = std::clamp(stored, 0, static_cast<int>(set->colorDatas.size()) - 1);
  return {set, &set->colorDatas[static_cast<std::size_t>(index)]};
}

void ColorResources::SetSelectedColor(const ColorSet* set, const ColorData* color) {
  if (!set) {
    engine::PlayerPrefs::SetString(KeyCurrentSet, "");
    engine::PlayerPrefs::SetInt(KeyCurrentIndex, 0);
    return;
  }
  int index = -1;
  for (std::size_t i = 0; i < set->colorDatas.size(); ++i)
    if (&set->colorDatas[i] == color) index = static_cast<int>(i);
  engine::PlayerPrefs::SetString(KeyCurrentSet, set->id);
  engine::PlayerPrefs::SetInt(KeyCurrentIndex, index);
}

void ReadAsset(engine::JsonReader& in, ColorResources& out) {
  // The first set is the default one: without it there is nothing to paint with.
  in.FieldNonEmpty("colorSets", out.colorSets);
  std::set<std::string> ids;
  for (std::size_t i = 0; i < out.colorSets.size(); ++i)
    if (!ids.insert(out.colorSets[i].id).second)
      in.Member("colorSets").Element(i).Member("id").Fail("is the id of an earlier set; ids must be unique");
}
