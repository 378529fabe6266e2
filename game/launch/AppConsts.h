#pragma once
// TarsinExtra::AppConsts: app-wide constants of the launch: where the
// launcher scene is, and the identifier registry of the asset types that
// carry a GUID (foundation/ranges/GUIDImplementation.h). Nothing in the
// running game reads the registry; it serves the authoring tools that fill
// those identifiers.

#include <memory>
#include <string_view>
#include <vector>

#include "foundation/ranges/GUIDImplementation.h"

namespace TarsinExtra {

class AppConsts {
 public:
  static constexpr const char* FullTypeName = "TarsinExtra.AppConsts";
  // The name the launcher scene is registered and loaded under.
  static constexpr std::string_view LauncherScenePath = "Scenes/Launcher";

  // Built on first use, in this order: ColorSet "id", ScriptTool "guid",
  // WoodMaskScriptable "guid", ProductScriptable "guid", Level "guid".
  static const std::vector<std::unique_ptr<GUIDImplementation>>& GUIDImplementations();
};

}  // namespace TarsinExtra
