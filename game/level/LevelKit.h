#pragma once
// The level kit: authoring records for hand-made levels. The running game
// plays generated levels and never loads or places any of these; they keep
// their fields so authored data and the identifier registry have a home.
//
//   Level              asset with a "guid"
//   Levelable          asset with no fields
//   LevelEditor        component: the level to edit and the one being edited
//   LevelMap           component below a level root: where a level's objects go
//   GravityController  component with no fields
//   GameBook           asset "GameBook": the level lists and a test level
//   TextureResources   asset "TextureResources": three textures

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/JsonReader.h"
#include "workpiece/LevelRootSub.h"

class Level {
 public:
  std::string guid;
};

// "guid": a text (may be empty until an authoring tool fills it).
void ReadAsset(engine::JsonReader& in, Level& out);

class Levelable {};

void ReadAsset(engine::JsonReader& in, Levelable& out);

class LevelEditor : public engine::Behaviour {
 public:
  Level* targetLevel = nullptr;
  Level* editingLevel = nullptr;
};

class LevelMap : public LevelRootSub {
 public:
  engine::Ref<engine::Transform> objectsParent;
};

class GravityController : public engine::Behaviour {};

class GameBook {
 public:
  static constexpr const char* AssetName = "GameBook";
  static constexpr const char* kPreBuildFine = "GameBook & levels are fine!";
  static constexpr const char* kPreBuildNullLevel = "GAMEBOOK GOT NULL LEVEL";

  // Absent when the asset has no "levels" list. An entry is null where the
  // asset holds null.
  std::optional<std::vector<Level*>> levels;
  std::vector<Level*> bonusLevels;
  Level* testLevel = nullptr;
  bool playTest = false;

  // The asset, loaded on first use; null (after an error naming the file and
  // the field) when it is missing or malformed.
  static GameBook* Book();

  // The entry at the index, cycled over the list (negative indices too);
  // null for an empty or absent list. There is no editor here, so the test
  // level never stands in for a level.
  Level* GetLevel(int index) const;
  Level* GetBonusLevel(int index) const;

  // The build check. The build goes on only when ok.
  struct PreBuildResult {
    bool ok = false;
    std::string message;
  };
  // ok with kPreBuildFine when "levels" exists and has no null entry;
  // otherwise not ok with kPreBuildNullLevel (also logged as an error).
  PreBuildResult OnPreBuild() const;
};

// "levels" (optional) and "bonusLevels": lists of Level asset names or null;
// "testLevel": a Level asset name or null; "playTest". A name that does not
// load fails naming the field.
void ReadAsset(engine::JsonReader& in, GameBook& out);

class TextureResources {
 public:
  static constexpr const char* AssetName = "TextureResources";

  engine::Texture2D* main = nullptr;
  engine::Texture2D* outline = nullptr;
  engine::Texture2D* rectangle = nullptr;

  // The asset, loaded on first use; null after an error.
  static TextureResources* Instance();
};

// "main", "outline", "rectangle": texture names or null.
void ReadAsset(engine::JsonReader& in, TextureResources& out);
