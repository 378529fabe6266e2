#pragma once
// The records of the project's editor tools: the asset-dependency inspector,
// the object inspector, the sprite-atlas tool, the id checker and the
// package configuration. They belong to the tooling around the build; the
// running game uses none of them.

#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Object;
}

class DependencyInspector {
 public:
  std::string filter;
  bool onScene = true;
  bool notOnScene = false;
  bool listView = false;
  bool treeView = false;

  // "All" (no type) and the engine types the inspector can filter by.
  static const std::map<std::string, std::optional<std::type_index>>& TypeMap();
};

struct ObjectInspector {
  engine::Ref<engine::Object> target;
};

struct SpriteAtlasTool {
  std::string atlas;
};

struct IDChecker {
  std::vector<std::string> data;
  void Verify() const {}
};

struct PackageConfig {
  std::vector<std::string> AdapterClassNames() const { return {}; }
};
