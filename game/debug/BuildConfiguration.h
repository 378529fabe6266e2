#pragma once
// The build-time records: how the project is built for each platform (its
// variants, what each variant leaves in or out, the build switches it sets).
// They describe the build for the tooling around it; the game at run time
// reads none of them.

#include <filesystem>
#include <string>
#include <vector>

namespace BuildToolUtils {
// The project folder joined with a path relative to it.
std::filesystem::path FullPath(const std::string& path);
// The project folder the relative paths start from (the source tree).
std::filesystem::path ProjectPath();
}  // namespace BuildToolUtils

// The base of the conditions a variant applies.
struct ScriptableBuildCondition {};

struct FolderBuildCondition : ScriptableBuildCondition {
  std::string path;
  bool include = true;
  std::filesystem::path FullPath() const { return BuildToolUtils::FullPath(path); }
};

struct FileBuildCondition : ScriptableBuildCondition {
  std::string path;
  bool include = true;
  std::filesystem::path FullPath() const { return BuildToolUtils::FullPath(path); }
};

// The game-analytics key pair of a variant. The secret is never stored in
// the record: it names the build setting (an environment variable of the
// build machine) that holds it, read when the build asks.
struct GameAnalyticBuildCondition : ScriptableBuildCondition {
  bool enabled = false;
  std::string key;
  std::string secretSetting = "WOODPIECE_GAME_ANALYTICS_SECRET";
  // The secret from the build setting; empty when it is not set.
  std::string Secret() const;
};

struct BuildVariant;

class BuildConfiguration {
 public:
  // A named build switch.
  struct BuildFlag {
    bool enable = false;
    std::string name;
    const std::string& Name() const { return name; }
  };

  static constexpr int Platform = 11;  // the Android platform value

  std::vector<BuildVariant> variantsIOS;
  std::vector<BuildVariant> variantsAndroid;

  const std::vector<BuildVariant>& CurrentPlatformVariants() const { return variantsAndroid; }

  static BuildConfiguration& Instance();
  static void ResetForTests() { Instance() = BuildConfiguration(); }
};

// A build switch to set (include) or clear.
struct BuildFlagBuildCondition : ScriptableBuildCondition {
  bool include = true;
  BuildConfiguration::BuildFlag flag;
  const std::string& Name() const { return flag.Name(); }
};

struct BuildVariant {
  std::string name;
  GameAnalyticBuildCondition gameAnalytics;
  std::vector<FolderBuildCondition> directories;
  std::vector<FileBuildCondition> files;
  std::vector<BuildFlagBuildCondition> flags;
};
