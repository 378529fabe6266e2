/*
 * Finds project paths for the build tooling, reads a variant's secret from the environment and
 * holds the shared BuildConfiguration.
 */
#include "game/debug/BuildConfiguration.h"

#include <cstdlib>

namespace BuildToolUtils {

// Drops the last path component: /work/game/Assets gives /work/game.
std::filesystem::path ProjectPath() { return std::filesystem::path(WOODPIECE_SOURCE_ASSETS).parent_path(); }

// An absolute path replaces the project folder instead of being joined to it.
std::filesystem::path FullPath(const std::string& path) { return ProjectPath() / path; }

}  // namespace BuildToolUtils

std::string GameAnalyticBuildCondition::Secret() const {
  if (secretSetting.empty()) return {};
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  const char* value = std::getenv(secretSetting.c_str());
  return value ? std::string(value) : std::string();
}

BuildConfiguration& BuildConfiguration::Instance() {
  static BuildConfiguration instance;
  return instance;
}
