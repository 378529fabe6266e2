#pragma once
// ToolResources: the tool catalogue, the configuration asset "ToolResources":
// the carving, cutting and painting tools in shop order and, per kind, the
// selected tool as an observable value whose every assignment is stored in
// the preference store under the kind's key ("_mtool_carve_", "_mtool_cut_",
// "_mtool_paint_", the selected tool's guid as text).
//
// A selection is made on its first use and kept: the stored guid's tool,
// else the first unlocked tool of the list, else no tool. The stored guid is
// not checked for being unlocked. Making a selection writes nothing; every
// later assignment (also of the same tool) rewrites the key.
//
// The lists must not change once a selection has been made: selections and
// tools point into them.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "workpiece/tools/ModelToolTemplate.h"
#include "workpiece/tools/ScriptTool.h"

class ToolResources {
 public:
  static constexpr const char* AssetName = "ToolResources";
  static constexpr std::string_view CarveKey = "_mtool_carve_";
  static constexpr std::string_view CutKey = "_mtool_cut_";
  static constexpr std::string_view PaintKey = "_mtool_paint_";

  std::vector<ScriptTool> carveTools;
  std::vector<ScriptTool> cutTools;
  std::vector<ScriptTool> paintTools;

  ToolResources() = default;
  ToolResources(const ToolResources&) = delete;
  ToolResources& operator=(const ToolResources&) = delete;

  // The asset, loaded by name on first use and kept by the current engine's
  // resource cache, which every call asks (so nothing here outlives a
  // cleared cache or a finished engine, and selections start afresh from
  // the preferences with a new engine); null (after an error naming the file
  // and the field) when it cannot be loaded. A failed load is tried again on
  // the next call.
  static ToolResources* TryInstance();
  // The asset; when it cannot be loaded the error is logged and the program
  // stops: for code that runs after start-up has checked TryInstance.
  static ToolResources& Instance();
  // Uses this catalogue as the instance in the current engine (tests; not
  // owned, and forgotten with that engine), or, with null, goes back to the
  // asset.
  static void SetInstanceForTests(ToolResources* catalogue);

  // Carving, then cutting, then painting tools.
  std::vector<ScriptTool*> AllTools();

  ScriptToolSelection& CurrentCarve();
  ScriptToolSelection& CurrentCut();
  ScriptToolSelection& CurrentPaint();

  ScriptToolSelection& GetCurrentScriptTool(ToolKind kind);
  std::vector<ScriptTool>& GetScriptToolList(ToolKind kind);
  // For a model class T: the kind of the first of carve, cut and paint whose
  // model is a T (so the base class gives carving); null for other types.
  template <class T>
  ScriptToolSelection* GetCurrentScriptTool() {
    const std::optional<ToolKind> kind = ModelToolKindOf<T>();
    return kind ? &GetCurrentScriptTool(*kind) : nullptr;
  }
  template <class T>
  std::vector<ScriptTool>* GetScriptToolList() {
    const std::optional<ToolKind> kind = ModelToolKindOf<T>();
    return kind ? &GetScriptToolList(*kind) : nullptr;
  }

  static std::string_view KeyOf(ToolKind kind);

 private:
  ScriptToolSelection& Selection(std::unique_ptr<ScriptToolSelection>& slot, std::vector<ScriptTool>& list,
                                 std::string_view key);

  std::unique_ptr<ScriptToolSelection> carve_;
  std::unique_ptr<ScriptToolSelection> cut_;
  std::unique_ptr<ScriptToolSelection> paint_;
};

// Fields "carveTools", "cutTools" and "paintTools", each a list of tools
// whose models are of the list's kind; guids must be unique in the catalogue
// (they key the preference entries).
void ReadAsset(engine::JsonReader& in, ToolResources& out);
