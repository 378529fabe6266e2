#pragma once
// ScriptTool: one tool of the catalogue: its identifier, whether it is
// unlocked from the start, its (unused) price, its shop icon and the model
// the level shows for it. The model's class gives the tool's kind.
//
// Preference entries: "_mtool_" + guid + "_" is the tool's key; its unlock
// flag is that key + "unlocked", a bool text entry ("1"/"0"), false when
// missing.
//
// The tool lives in a catalogue (ToolResources) for the whole run; the
// catalogue's selections hold pointers to its tools.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/JsonReader.h"
#include "foundation/values/EventedValue.h"
#include "workpiece/tools/ModelToolTemplate.h"

class ScriptTool;
using ScriptToolSelection = EventedValue<ScriptTool*>;

class ScriptTool {
 public:
  static constexpr const char* KeyPrefix = "_mtool_";

  std::string guid;
  bool isPreUnlocked = false;
  // A price nothing reads (the shop unlocks at one fixed price). Plain here:
  // the secured-number type belongs to a higher layer, and prices in assets
  // are plain anyway; code that uses it masks it when it takes it.
  double buyCost = 0;
  engine::Texture2D* icon = nullptr;
  ModelToolTemplate modelTool;
  // The shipped model's name in the asset ("Carve/Pen"); empty for a tool
  // made in code.
  std::string modelToolName;

  // Raised after the unlock flag of any tool was written.
  static inline engine::Event<> OnAnyUnlockChanged;
  static void ResetForTests() { OnAnyUnlockChanged.Clear(); }

  std::string PrefsKey() const { return KeyPrefix + guid + "_"; }
  std::string UnlockedKey() const { return PrefsKey() + "unlocked"; }

  bool IsUnlocked() const;
  // Writes the unlock entry (also for a pre-unlocked tool, which stays
  // unlocked), then raises OnAnyUnlockChanged.
  void SetIsUnlocked(bool value);

  // The catalogue's selection of this tool's kind (ToolResources::Instance),
  // looked up on first use and then kept; null when there is none.
  ScriptToolSelection* Current();
  bool IsSelected();
  void Select();

  // Keeps a texture made for this tool (a generated icon) and shows it as icon.
  void AdoptIcon(std::unique_ptr<engine::Texture2D> texture);

 private:
  ScriptToolSelection* current_ = nullptr;
  std::unique_ptr<engine::Texture2D> ownIcon_;
};

// Fields "guid", "isPreUnlocked", "buyCost" and "modelTool" (the name of a
// shipped model) are required; "icon" names a picture asset and, when
// absent, the shipped model's generated icon is used.
void ReadAsset(engine::JsonReader& in, ScriptTool& out);
