/*
 * Checks the upgrade cost a workshop config computes from its growth rule, and that a broken
 * config is refused with a useful error. Rule composes the JSON, and LoadText writes it to a
 * temporary folder, makes that the only asset root and loads it. The first test sets no root of
 * its own and so reads the shipped asset.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "game/workshop/WorkshopConfig.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;
using engine::Resources;

// Workshop configs in a root of their own, each under a name of its own
// (the cache is keyed by name).
class WorkshopConfigTest : public testsupport::EngineTest {
 protected:
  // This body runs before the members are destroyed, so the roots are put back while root_ still
  // exists.
  ~WorkshopConfigTest() override { Resources::ResetRoots(); }

  const WorkshopConfig* LoadText(const std::string& text) {
    name_ = "WorkshopConfigCase" + std::to_string(++cases_);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Load reads it.
    std::ofstream(root_.path() / (name_ + ".json")) << text;
    Resources::SetRoots({root_.path()});
    return Resources::Load<WorkshopConfig>(name_);
  }

  // The arguments go into the JSON as they are, so strings bring their own quotes and a case can
  // put text where a number belongs.
  static std::string Rule(const std::string& type, const std::string& start, const std::string& delta) {
    return R"({"upgradeCostIncr": {"type": )" + type + R"(, "start": )" + start + R"(, "delta": )" + delta +
           R"(, "clampType": "None", "range": {"a": 0, "b": 0}}})";
  }

  testsupport::TempFolder root_;
  std::string name_;
  static inline int cases_ = 0;
};

TEST_F(WorkshopConfigTest, TheShippedRuleCostsNothingAtEveryLevel) {
  const WorkshopConfig* config = WorkshopConfig::Instance();
  ASSERT_NE(config, nullptr);
  for (int level : {0, 1, 7, 13, 1000}) EXPECT_EQ(config->GetUpgradeCost(level).Value(), 0.0) << level;
}

TEST_F(WorkshopConfigTest, TheCostFollowsItsGrowthRule) {
  const WorkshopConfig* config = LoadText(Rule("\"Add\"", "100", "25"));
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->GetUpgradeCost(0).Value(), 100.0);
  // Start 100 plus four steps of 25.
  EXPECT_EQ(config->GetUpgradeCost(4).Value(), 200.0);
}

TEST_F(WorkshopConfigTest, ABadAssetIsRefusedNamingFileAndField) {
  struct Case {
    std::string text;
    const char* field;
  };
  const std::vector<Case> cases = {
      {"{}", "upgradeCostIncr"},
      {Rule("\"Sometimes\"", "0", "0"), "type"},
      {Rule("\"Add\"", "\"free\"", "0"), "start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared for each case, so the single error expected below belongs to this text.
    log.Clear();
    EXPECT_EQ(LoadText(c.text), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(name_ + ".json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
  }
}

}  // namespace
