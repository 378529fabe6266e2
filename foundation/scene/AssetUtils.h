#pragma once
// Asset helpers of the authoring side that also work in the running game:
// paths relative to the project's "Assets" folder, searches over the loaded
// scene objects and a safe read of a texture's pixels.
//
// The engine keeps no list of loaded non-scene objects (textures, meshes):
// the searches cover scene objects and their components, switched-off ones
// included, in every loaded scene and the kept one.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

namespace TarsinExtra {

class AssetUtils {
 public:
  // The data folder cut before "/Assets", combined with the relative path.
  static std::string ConvertPathToAbsolute(std::string_view relativePath);
  // "Assets" + the rest when the path starts with the data folder; else the
  // path from its last "Assets/" on; else the path as it is.
  static std::string ConvertPathToRelative(std::string_view absolutePath);
  // The folder both conversions start from: the app's data folder.
  static std::string DataFolder();

  // Every loaded T: game objects, or components of a type.
  template <class T>
  static std::vector<T*> FindAllAssets() {
    std::vector<T*> found;
    for (engine::Scene* scene : engine::Engine::Get().scenes().SearchOrder())
      for (const auto& root : scene->roots())
        root->VisitDepthFirst([&](engine::GameObject* go) {
          if constexpr (std::is_same_v<T, engine::GameObject>) {
            found.push_back(go);
          } else {
            for (T* t : go->GetComponents<T>()) found.push_back(t);
          }
        });
    return found;
  }
  // The T components of every loaded object.
  template <class T>
  static std::vector<T*> FindAllAssetComponents() {
    static_assert(std::is_base_of_v<engine::Component, T>);
    return FindAllAssets<T>();
  }

  // Nothing in the running game.
  static void SetDirty(const void* /*obj*/) {}

  // The texture's pixels; for a texture no longer readable, its kept bytes
  // are read back through a readable copy of the same size and format.
  static std::vector<engine::Color> GetTexturePixelsSafe(const engine::Texture2D* texture);
};

}  // namespace TarsinExtra
