// The shipped "QuestResources" asset: it loads without an error line, keeps
// the kit's defaults, and its blueprints give quests readable texts.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "framework/uikit/Quests.h"
#include "tests/support/EngineFixture.h"

namespace {

using TarsinExtra::Quest;
using TarsinExtra::QuestBlueprint;
using TarsinExtra::QuestResources;

class QuestResourcesAssetTest : public testsupport::EngineTest {};

TEST_F(QuestResourcesAssetTest, ShippedAssetLoadsWithTheDefaultsAndTwoBlueprints) {
  // Loaded by name through the normal resource path; on failure the assertion prints the loader's
  // last error and stops before the pointer is used.
  const QuestResources* loaded = engine::Resources::Load<QuestResources>("QuestResources");
  ASSERT_NE(loaded, nullptr) << engine::Resources::LastError();
  // Compares addresses: the shared instance has to be the loaded object itself, not an equal copy.
  EXPECT_EQ(&QuestResources::Instance(), loaded);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  // A fresh object supplies the expected values, so a default changed in the class moves these
  // checks along, and an asset that holds another value fails.
  const QuestResources defaults;
  EXPECT_EQ(loaded->activeQuestCount, defaults.activeQuestCount);
  EXPECT_EQ(loaded->comingQuestCount, defaults.comingQuestCount);
  EXPECT_EQ(loaded->autoClaimQuests, defaults.autoClaimQuests);
  EXPECT_EQ(loaded->autoSaveQuests, defaults.autoSaveQuests);
  EXPECT_EQ(loaded->allowSameBlueprint, defaults.allowSameBlueprint);
  EXPECT_EQ(loaded->allowSameQuest, defaults.allowSameQuest);

  // An assertion, because entries 0 and 1 are indexed further down.
  ASSERT_EQ(loaded->blueprints.size(), 2u);
  for (const QuestBlueprint& b : loaded->blueprints) {
    SCOPED_TRACE(b.id);
    EXPECT_FALSE(b.id.empty());
    EXPECT_FALSE(b.paramList.empty());
    EXPECT_FALSE(b.events.empty());
    // Starts at 1 to compare each step with the one before; equal requirements fail too.
    for (std::size_t i = 1; i < b.paramList.size(); ++i)
      EXPECT_GT(b.paramList[i].requirement, b.paramList[i - 1].requirement) << "steps grow harder";
  }
  EXPECT_NE(loaded->blueprints[0].id, loaded->blueprints[1].id);

  Quest quest;
  // The quest gets its own copy of the blueprint, so it does not share ownership of data inside
  // the loaded asset.
  quest.connectedBlueprint = std::make_shared<QuestBlueprint>(loaded->blueprints[0]);
  // Selects the second step of the first blueprint. The texts below belong to that pair, so
  // reordering the asset's blueprints or steps changes them.
  quest.paramIndex = 1;
  EXPECT_EQ(quest.Title(), "Carve 5 pieces");
  EXPECT_EQ(quest.Description(), "Finish 5 carved pieces and earn 200 coins.");
}

}  // namespace
