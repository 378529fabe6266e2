#pragma once
// A level object with tools under it, over a small catalogue installed as the
// catalogue instance: one or two tools of each kind with the shipped models.

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/ToolResources.h"
#include "workpiece/tools/ModelToolPaint.h"
#include "workpiece/tools/ToolModels.h"

namespace tooltest {

inline ScriptTool MakeTool(std::string guid, bool preUnlocked, std::string_view model) {
  ScriptTool tool;
  tool.guid = std::move(guid);
  tool.isPreUnlocked = preUnlocked;
  tool.modelTool = ModelToolTemplateOf(*FindShippedModelTool(model));
  return tool;
}

class ToolTest : public testsupport::EngineTest {
 protected:
  ToolTest() {
    catalogue.carveTools.push_back(MakeTool("pen", true, "Carve/Pen"));
    catalogue.carveTools.push_back(MakeTool("grinder", true, "Carve/Grinder"));
    catalogue.cutTools.push_back(MakeTool("drill", true, "Cut/Drill"));
    catalogue.cutTools.push_back(MakeTool("saw", true, "Cut/Jigsaw"));
    catalogue.paintTools.push_back(MakeTool("spray", true, "Paint/Spray"));
    catalogue.paintTools.push_back(MakeTool("brush", true, "Paint/Brush"));
    ToolResources::SetInstanceForTests(&catalogue);
    level = engine::GameObject::Create("Level");
  }
  ~ToolTest() override {
    // The tools let go of the catalogue's selections before it goes.
    if (level) engine::DestroyImmediate(level);
    ToolResources::SetInstanceForTests(nullptr);
    ModelToolPaint::ResetSharedBlockForTests();
  }

  // A tool component on a new object under the level, awake and enabled.
  template <class T>
  T* AddTool(const std::string& name) {
    engine::BuildScope scope;
    return engine::GameObject::Create(name, level->transform())->AddComponent<T>();
  }

  // Runs frames of 1/60 s for about this long.
  void RunFor(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

  ToolResources catalogue;
  engine::GameObject* level = nullptr;
};

}  // namespace tooltest
