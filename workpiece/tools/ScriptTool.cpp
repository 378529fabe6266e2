/*
 * Keeps a tool's unlock flag in the preferences, reaches its selection through the catalogue, and
 * fills the tool from its asset. The selection is found by the model's kind, so a tool without a
 * model can be neither selected nor reported as selected.
 */
#include "workpiece/tools/ScriptTool.h"

#include "workpiece/GamePrefs.h"
#include "workpiece/ToolResources.h"
#include "workpiece/tools/ToolIcons.h"
#include "workpiece/tools/ToolModels.h"

bool ScriptTool::IsUnlocked() const { return isPreUnlocked || GamePrefs::PrefsGetBool(UnlockedKey()); }

void ScriptTool::SetIsUnlocked(bool value) {
  GamePrefs::PrefsSetBool(UnlockedKey(), value);
  OnAnyUnlockChanged.Invoke();
}

ScriptToolSelection* ScriptTool::Current() {
  // Only a successful lookup is kept: a call made before the catalogue exists returns null, and a
  // later one tries again.
  if (!current_ && modelTool) {
    if (ToolResources* catalogue = ToolResources::TryInstance())
      current_ = &catalogue->GetCurrentScriptTool(modelTool.kind());
  }
  return current_;
}

bool ScriptTool::IsSelected() {
  ScriptToolSelection* current = Current();
  return current && current->value() == this;
}

void ScriptTool::Select() {
  if (ScriptToolSelection* current = Current()) current->SetValue(this);
}

void ScriptTool::AdoptIcon(std::unique_ptr<engine::Texture2D> texture) {
  ownIcon_ = std::move(texture);
  // icon is a plain pointer into ownIcon_, so it must be set again whenever the owned texture is
  // replaced.
  icon = ownIcon_.get();
}

void ReadAsset(engine::JsonReader& in, ScriptTool& out) {
  in.Field("guid", out.guid);
  if (out.guid.empty()) in.Member("guid").Fail("must not be empty");
  in.Field("isPreUnlocked", out.isPreUnlocked);
  in.Field("buyCost", out.buyCost);
  in.Field("modelTool", out.modelToolName);
  const ShippedModelTool* model = FindShippedModelTool(out.modelToolName);
  if (!model) in.Member("modelTool").Fail("names no shipped tool model: \"" + out.modelToolName + "\"");
  out.modelTool = ModelToolTemplateOf(*model);
  // A generated icon belongs to no asset, so the tool has to own it.
  if (!in.Optional("icon", out.icon)) out.AdoptIcon(MakeToolIcon(*model));
  if (!out.icon) in.Member("icon").Fail("must name a picture");
}
