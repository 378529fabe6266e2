/*
 * Checks the registry through which assets of several types are identified: its order, and how its
 * entries reach an asset's identifier. Assets go in as pointers inside std::any, so a write
 * through an entry lands in the test's own object.
 */
#include <gtest/gtest.h>

#include <any>
#include <typeindex>
#include <vector>

#include "game/colors/ColorSet.h"
#include "game/launch/AppConsts.h"
#include "game/level/LevelKit.h"
#include "workpiece/WoodResources.h"
#include "workpiece/products/ProductScriptable.h"
#include "workpiece/tools/ScriptTool.h"

namespace {

using TarsinExtra::AppConsts;

TEST(AppConstsTest, TheIdentifierRegistryServesTheFiveAssetTypesInOrder) {
  const auto& registry = AppConsts::GUIDImplementations();
  const std::vector<std::type_index> expected{typeid(ColorSet), typeid(ScriptTool), typeid(WoodMaskScriptable),
                                              typeid(ProductScriptable), typeid(Level)};
  // Fatal on a mismatch, because the loop below indexes the registry by the expected count.
  ASSERT_EQ(registry.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(registry[i]->GetImplementerType(), expected[i]) << i;
  EXPECT_EQ(&AppConsts::GUIDImplementations(), &registry) << "built once";
}

TEST(AppConstsTest, EachEntryReadsAndWritesItsOwnFieldAndServesNoOtherType) {
  ColorSet colors;
  colors.id = "warm";
  ScriptTool tool;
  tool.guid = "carve_pen";
  const auto& registry = AppConsts::GUIDImplementations();
  EXPECT_EQ(registry[0]->Get(std::any(&colors)), "warm");
  registry[0]->Set(std::any(&colors), "cool");
  EXPECT_EQ(colors.id, "cool");
  EXPECT_EQ(registry[1]->Get(std::any(&tool)), "carve_pen");

  EXPECT_EQ(registry[0]->Get(std::any(&tool)), std::nullopt) << "a tool is no colour set";
  // Writing through an entry of the wrong type is a silent no-op: neither the tool's guid nor the
  // colour set's id takes the "x".
  registry[1]->Set(std::any(&colors), "x");
  EXPECT_EQ(tool.guid, "carve_pen");
  EXPECT_EQ(colors.id, "cool");
}

}  // namespace
