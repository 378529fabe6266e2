/*
 * Loads the catalogue of carve, cut and paint tools, checks it while reading and keeps the current
 * choice of each kind. A choice is built on first request: Selection looks for the stored guid in
 * that kind's list, falls back to the first unlocked tool, and from then on writes changes to
 * PlayerPrefs. Choices point into the tool lists, so a list must not be resized or replaced once
 * its choice exists. A catalogue set for tests takes precedence over the asset.
 */
#include "workpiece/ToolResources.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace {

// A catalogue a test put in place of the asset, kept in the engine's
// services so that it goes with the test's engine.
struct CatalogueForTests {
  // Not owned: whoever sets it must keep the catalogue alive for as long as it is set.
  ToolResources* catalogue = nullptr;
};

}  // namespace

ToolResources* ToolResources::TryInstance() {
  // A slot holding null falls through to the asset, which is how passing null to
  // SetInstanceForTests undoes an earlier call.
  if (const engine::Engine* engine = engine::Engine::TryGet())
    if (const auto* slot = engine->FindService<CatalogueForTests>(); slot && slot->catalogue) return slot->catalogue;
  return engine::Resources::Load<ToolResources>(AssetName);
}

ToolResources& ToolResources::Instance() {
  if (ToolResources* instance = TryInstance()) return *instance;
  engine::Debug::LogError("ToolResources: the tool catalogue cannot be loaded; the game cannot run without it");
  std::abort();
}

void ToolResources::SetInstanceForTests(ToolResources* catalogue) {
  engine::Engine* engine = engine::Engine::TryGet();
  if (!engine) {
    engine::Debug::LogError("ToolResources: no engine is running to hold a catalogue for tests");
    return;
  }
  // An existing slot is reused, so the service is added at most once per engine. Null with no slot
  // needs no work.
  if (auto* slot = engine->FindService<CatalogueForTests>()) {
    slot->catalogue = catalogue;
  } else if (catalogue) {
    engine->AddService(std::make_shared<CatalogueForTests>(CatalogueForTests{catalogue}));
  }
}

// Carve tools come first, then cut, then paint. The pointers refer to the list elements
// themselves, so resizing a list can leave them dangling.
std::vector<ScriptTool*> ToolResources::AllTools() {
  std::vector<ScriptTool*> all;
  for (auto* list : {&carveTools, &cutTools, &paintTools})
    for (ScriptTool& tool : *list) all.push_back(&tool);
  return all;
}

ScriptToolSelection& ToolResources::CurrentCarve() { return Selection(carve_, carveTools, CarveKey); }
ScriptToolSelection& ToolResources::CurrentCut() { return Selection(cut_, cutTools, CutKey); }
ScriptToolSelection& ToolResources::CurrentPaint() { return Selection(paint_, paintTools, PaintKey); }

ScriptToolSelection& ToolResources::GetCurrentScriptTool(ToolKind kind) {
  // Carve leaves the switch for the final return, which also covers a value outside the enum.
  // GetScriptToolList and KeyOf follow the same pattern, so a new kind needs a case in all three.
  switch (kind) {
    case ToolKind::Cut: return CurrentCut();
    case ToolKind::Paint: return CurrentPaint();
    case ToolKind::Carve: break;
  }
  return CurrentCarve();
}

std::vector<ScriptTool>& ToolResources::GetScriptToolList(ToolKind kind) {
  switch (kind) {
    case ToolKind::Cut: return cutTools;
    case ToolKind::Paint: return paintTools;
    case ToolKind::Carve: break;
  }
  return carveTools;
}

std::string_view ToolResources::KeyOf(ToolKind kind) {
  switch (kind) {
    case ToolKind::Cut: return CutKey;
    case ToolKind::Paint: return PaintKey;
    case ToolKind::Carve: break;
  }
  return CarveKey;
}

ScriptToolSelection& ToolResources::Selection(std::unique_ptr<ScriptToolSelection>& slot,
                                              std::vector<ScriptTool>& list, std::string_view key) {
  // Once built, the choice is not looked up again, so a later direct write to the stored key does
  // not change it.
  if (slot) return *slot;
  const std::string id = engine::PlayerPrefs::GetString(key, "");
  ScriptTool* chosen = nullptr;
  for (ScriptTool& tool : list) {
    if (tool.guid == id) {
      chosen = &tool;
      break;
    }
  }
  // Reached when the stored guid matches no tool in this list. With a locked tool followed by two
  // unlocked ones, the second is taken; with all locked, chosen stays null and the selection holds
  // no tool.
  if (!chosen) {
    for (ScriptTool& tool : list) {
      if (tool.IsUnlocked()) {
        chosen = &tool;
        break;
      }
    }
  }
  // The handler is added after the initial tool is set, so a fallback is not stored until the
  // value changes.
  slot = std::make_unique<ScriptToolSelection>(chosen);
  // The handler captures the plain pointer because it belongs to the selection's own event, and
  // the object stays put on the heap. The key is copied, since a string_view does not own its
  // text.
  ScriptToolSelection* selection = slot.get();
  // A value that holds no tool stores "", which reads back as no stored choice.
  selection->OnValueChanged.Add(engine::Event<>::Handler::FromCallable([selection, k = std::string(key)] {
    const ScriptTool* tool = selection->value();
    engine::PlayerPrefs::SetString(k, tool ? tool->guid : std::string());
  }));
  return *slot;
}

namespace {

// The caller passes one guid set through all three lists, so a guid must be unique across the
// whole catalogue and not just within its kind.
void ReadToolList(engine::JsonReader& in, std::string_view field, ToolKind kind, std::vector<ScriptTool>& list,
                  std::set<std::string>& guids) {
  engine::JsonReader member = in.Member(field);
  member.Read(list);
  // A level hands the player the current tool of each kind: without one, the
  // stage cannot be played.
  if (list.empty()) member.Fail("must hold at least one " + std::string(ToolKindName(kind)) + " tool");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ScriptTool& tool = list[i];
    // The list's kind comes from the field name and the tool's from its model, so a paint model
    // placed in cutTools is reported here, at its own element.
    if (tool.modelTool.kind() != kind)
      member.Element(i).Member("modelTool").Fail("is a " + std::string(ToolKindName(tool.modelTool.kind())) +
                                                 " model in the list of " + std::string(ToolKindName(kind)) +
                                                 " tools");
    // insert returns false in second when the guid is already there, so the later tool gets the
    // error: one shared by carveTools and cutTools is reported in cutTools.
    if (!guids.insert(tool.guid).second) member.Element(i).Member("guid").Fail("is used by another tool");
  }
}

}  // namespace

void ReadAsset(engine::JsonReader& in, ToolResources& out) {
  std::set<std::string> guids;
  ReadToolList(in, "carveTools", ToolKind::Carve, out.carveTools, guids);
  ReadToolList(in, "cutTools", ToolKind::Cut, out.cutTools, guids);
  ReadToolList(in, "paintTools", ToolKind::Paint, out.paintTools, guids);
}
