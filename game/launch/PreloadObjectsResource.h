#pragma once
// TarsinExtra::PreloadObjectsResource: the configuration asset
// "PreloadObjects", the objects made once the first scene has loaded, in
// list order, whatever that scene is.
//
//   { "isOn": true, "preloadObjects": ["SoundManager"] }
//
// Each entry names one of the shipped templates below; a name that is none
// of them, or a list longer than MaxObjects, fails at load with the file
// and the field named. Both fields are optional: a missing list preloads
// nothing. isOn is read and kept, never consulted.
//
// Shipped templates:
//   "SoundManager"  the music and effects player (it keeps itself across
//                   scene loads and starts the music on its first frame)

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/utils/ObjectUtils.h"

namespace engine {
class JsonReader;
}

namespace TarsinExtra {

class PreloadObjectsResource {
 public:
  static constexpr const char* FullTypeName = "TarsinExtra.PreloadObjectsResource";
  static constexpr std::string_view AssetName = "PreloadObjects";
  static constexpr std::size_t MaxObjects = 32;

  struct Entry {
    std::string name;
    ObjectTemplate<engine::GameObject> build;
  };

  bool isOn = true;
  std::vector<Entry> preloadObjects;

  // The template shipped under this name; empty for an unknown one.
  static ObjectTemplate<engine::GameObject> FindShippedTemplate(std::string_view name);

  // The hook run once after the first scene has loaded (Initialization
  // installs it): loads the asset and makes one copy of each listed object,
  // logging "Preloading {0} objects" first. A missing asset (its error is
  // logged by the loader) or an empty list makes nothing and logs nothing more.
  static void OnAfterSceneLoadRuntimeMethod();
};

void ReadAsset(engine::JsonReader& in, PreloadObjectsResource& out);

}  // namespace TarsinExtra
