#pragma once
// Records of the build settings asset for the two phone platforms. Nothing
// reads them at run time; build tooling may.

#include <string>

namespace Vantle {

struct SettingsIOS {
  std::string name;
  bool active = false;
  std::string projectPath = "iOS";
  std::string plistOverridesPath = "Assets/Vantle/PostBuild/Info-overrides.plist";
  bool bitcode = false;
  bool objcException = true;
};

struct SettingsAndroid {};

}  // namespace Vantle
