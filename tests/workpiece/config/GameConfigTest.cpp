/*
 * Loads the shipped game config and edited copies of it, and checks which values get through and
 * what is reported when they do not. The shipped asset is compared with the defaults compiled into
 * the struct, so the two have to be changed together. For bad input, a second fixture reads the
 * shipped JSON before each test, swaps one fragment, writes the result to a temporary root and
 * loads it from there. Failures are observed through the captured log and through the last error
 * of the resource loader.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/GameConfig.h"

namespace {

using engine::LogLevel;
using engine::Resources;

class GameConfigTest : public testsupport::EngineTest {};

TEST_F(GameConfigTest, ShippedAssetHoldsTheDefaultsAndForcesNothing) {
  const GameConfig* config = GameConfig::TryInstance();
  ASSERT_NE(config, nullptr) << Resources::LastError();
  // A default-constructed object carries the values written in the code, so these comparisons fail
  // as soon as code and asset drift apart.
  const GameConfig defaults;
  EXPECT_EQ(config->carveRadius, defaults.carveRadius);
  EXPECT_EQ(config->cutSpeed, defaults.cutSpeed);
  EXPECT_EQ(config->paintRadius, defaults.paintRadius);
  EXPECT_EQ(config->inputOffset, defaults.inputOffset);
  EXPECT_EQ(config->carveCompleteRatio, defaults.carveCompleteRatio);
  // From here on the expected values are literals: changing the asset and the code default
  // together still fails the test.
  EXPECT_EQ(config->paintTextureSize, 512);
  EXPECT_EQ(config->specialStart, 4);
  EXPECT_EQ(config->specialInterval, 5);
  EXPECT_EQ(config->specialCashMult, 2.0f);
  EXPECT_EQ(config->workshopUpgradeStart, 5);
  EXPECT_EQ(config->workshopUpgradeInterval, 5);
  // A forced A/B switch must never ship.
  EXPECT_EQ(config->backgroundABForce, GameConfig::BGABForce::None);
  EXPECT_EQ(config->shopABForce, GameConfig::ShopABForce::None);
  // Compares addresses, not contents: both accessors must hand out the same object.
  EXPECT_EQ(&GameConfig::Instance(), config);
}

struct ForceCase {
  GameConfig::BGABForce background;
  GameConfig::ShopABForce shop;
  std::vector<std::string> errors;
};

// The returned text is the same in every case, even with nothing forced, so only the logged errors
// tell a forced build from a plain one.
TEST_F(GameConfigTest, OnPreBuildLogsEachForcedSwitchByName) {
  const std::vector<ForceCase> cases = {
      {GameConfig::BGABForce::None, GameConfig::ShopABForce::None, {}},
      {GameConfig::BGABForce::Cartoon, GameConfig::ShopABForce::None, {"Background AB Force: Cartoon"}},
      {GameConfig::BGABForce::None, GameConfig::ShopABForce::No, {"Shop AB Force: No"}},
      {GameConfig::BGABForce::Real, GameConfig::ShopABForce::Yes, {"Background AB Force: Real", "Shop AB Force: Yes"}},
  };
  for (const ForceCase& c : cases) {
    // The check below compares the whole list of errors, so those of the previous case must be
    // gone first.
    log.Clear();
    GameConfig config;
    config.backgroundABForce = c.background;
    config.shopABForce = c.shop;
    EXPECT_EQ(config.OnPreBuild(), "GameConfig AB force on build");
    // Comparing vectors also fixes the order: with both switches forced, the background error
    // comes before the shop error.
    EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
  }
}

// Config assets in a root of their own, each the shipped text with one edit
// and a name of its own.
class MalformedConfigTest : public GameConfigTest {
 protected:
  // A fatal failure here keeps the test body from running, so no test edits an empty text.
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    std::ifstream in(std::filesystem::path(WOODPIECE_SOURCE_ASSETS) / "GameConfig.json");
    shipped_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_FALSE(shipped_.empty());
  }

  // Replaces the first occurrence of from with to and loads the result.
  const GameConfig* LoadEdited(const std::string& from, const std::string& to) {
    // Works on a copy, so edits do not add up when one test loads several variants.
    std::string text = shipped_;
    const std::size_t at = text.find(from);
    // Not fatal, because ASSERT macros need a function returning void. If the fragment is absent,
    // the failure is recorded and the text is loaded unedited.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    // A fresh name for each load keeps the name-keyed cache from answering with an earlier
    // variant.
    name_ = "EditedConfig" + std::to_string(++edits_);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the load reads it.
    std::ofstream(root_.path() / (name_ + ".json")) << text;
    Resources::SetRoots({root_.path()});
    return Resources::Load<GameConfig>(name_);
  }

  testsupport::TempFolder root_;  // removed with the test
  std::string shipped_;
  std::string name_;
  // Shared by every test of the program: the cache is keyed by name.
  static inline int edits_ = 0;
};

// The from text must match the shipped JSON to the letter, spaces included, so reformatting or
// retuning the asset means updating these rows. The field is the name the error has to mention.
struct MalformedCase {
  const char* from;
  const char* to;
  const char* field;
};

TEST_F(MalformedConfigTest, RefusesTheAssetNamingFileAndField) {
  // The row that removes carveRadius takes the trailing comma along, so the JSON stays well formed
  // and the refusal is about the absent field, not the syntax.
  const std::vector<MalformedCase> cases = {
      {"\"paintTextureSize\": 512", "\"paintTextureSize\": \"big\"", "paintTextureSize"},
      {"\"paintTextureSize\": 512", "\"paintTextureSize\": 0", "paintTextureSize"},
      {"\"carveRadius\": 0.75,", "", "carveRadius"},
      {"\"paintRadius\": 0.75", "\"paintRadius\": -1", "paintRadius"},
      {"\"carveCompleteRatio\": 0.99", "\"carveCompleteRatio\": 1.5", "carveCompleteRatio"},
      // Values with which a piece loads but can never be finished, or that
      // ask for more memory than any screen can show.
      {"\"inputOffset\": 0.12", "\"inputOffset\": 1e30", "inputOffset"},
      {"\"cutSpeed\": 3", "\"cutSpeed\": 1e-30", "cutSpeed"},
      {"\"carveRadius\": 0.75", "\"carveRadius\": 1e-30", "carveRadius"},
      {"\"paintTextureSize\": 512", "\"paintTextureSize\": 16384", "paintTextureSize"},
      {"\"shopABForce\": \"None\"", "\"shopABForce\": \"Maybe\"", "shopABForce"},
      // Levels per step: none or a negative count would never come round.
      {"\"specialStart\": 4", "\"specialStart\": 0", "specialStart"},
      {"\"specialInterval\": 5", "\"specialInterval\": -5", "specialInterval"},
      {"\"workshopUpgradeStart\": 5", "\"workshopUpgradeStart\": 0", "workshopUpgradeStart"},
      {"\"workshopUpgradeInterval\": 5", "\"workshopUpgradeInterval\": 10001", "workshopUpgradeInterval"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.to);
    log.Clear();
    EXPECT_EQ(LoadEdited(c.from, c.to), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // Fatal, since the lines below index errors[0]. Exactly one error is expected for each refused
    // asset.
    ASSERT_EQ(errors.size(), 1u);
    // LoadEdited has just set name_, so this is the file written for the current case.
    EXPECT_NE(errors[0].find(name_ + ".json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
  }
}

// Tries values on a bound and just past it: 2048 loads and 2049 does not, -0.5 loads and 0.51 does
// not. For specialStart, 1 is accepted here while 0 is refused in the table above.
TEST_F(MalformedConfigTest, BoundsAreInclusiveAndNamedWhenBroken) {
  EXPECT_NE(LoadEdited("\"paintTextureSize\": 512", "\"paintTextureSize\": 2048"), nullptr) << Resources::LastError();
  EXPECT_NE(LoadEdited("\"inputOffset\": 0.12", "\"inputOffset\": -0.5"), nullptr) << Resources::LastError();
  EXPECT_NE(LoadEdited("\"specialStart\": 4", "\"specialStart\": 1"), nullptr) << Resources::LastError();
  log.Clear();
  EXPECT_EQ(LoadEdited("\"inputOffset\": 0.12", "\"inputOffset\": 0.51"), nullptr);
  EXPECT_NE(Resources::LastError().find("must be -0.5..0.5"), std::string::npos) << Resources::LastError();
  EXPECT_EQ(LoadEdited("\"paintTextureSize\": 512", "\"paintTextureSize\": 2049"), nullptr);
  EXPECT_NE(Resources::LastError().find("must be 16..2048"), std::string::npos) << Resources::LastError();
}

// Control case: replacing a fragment with itself shows that a copy in the temporary root loads, so
// the refusals above come from the edits and not from the copying.
TEST_F(MalformedConfigTest, UnchangedTextLoads) {
  EXPECT_NE(LoadEdited("\"cutSpeed\": 3", "\"cutSpeed\": 3"), nullptr) << Resources::LastError();
}

}  // namespace
