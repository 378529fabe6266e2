#include "game/launch/AppConsts.h"

#include <string>

#include "game/colors/ColorSet.h"
#include "game/level/LevelKit.h"
#include "workpiece/WoodResources.h"
#include "workpiece/products/ProductScriptable.h"
#include "workpiece/tools/ScriptTool.h"

namespace TarsinExtra {
namespace {

// An entry that reads and writes one text field of T.
template <class T>
std::unique_ptr<GUIDImplementation> FieldOf(std::string T::*field) {
  return std::make_unique<GUIDImplementationOf<T>>([field](const T& asset) { return asset.*field; },
                                                   [field](T& asset, const std::string& id) { asset.*field = id; });
}

std::vector<std::unique_ptr<GUIDImplementation>> MakeRegistry() {
  std::vector<std::unique_ptr<GUIDImplementation>> registry;
  registry.push_back(FieldOf(&ColorSet::id));
  registry.push_back(FieldOf(&ScriptTool::guid));
  registry.push_back(FieldOf(&WoodMaskScriptable::guid));
  registry.push_back(FieldOf(&ProductScriptable::guid));
  registry.push_back(FieldOf(&Level::guid));
  return registry;
}

}  // namespace

const std::vector<std::unique_ptr<GUIDImplementation>>& AppConsts::GUIDImplementations() {
  // Written once, then only read: no reset is needed between tests.
  static const std::vector<std::unique_ptr<GUIDImplementation>> registry = MakeRegistry();
  return registry;
}

}  // namespace TarsinExtra
