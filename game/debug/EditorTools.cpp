/*
 * Supplies the dependency inspector's filter table, from a filter name to an engine type.
 */
#include "game/debug/EditorTools.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The map is built on the first call and shared by later ones, so the reference stays valid. "All"
// maps to nullopt, so test the optional before using it. Some names differ from the class they
// select: "MonoBehaviour" is engine::Behaviour and "Texture" is engine::Texture2D. Iteration
// follows the sorted keys, not the order written here.
const std::map<std::string, std::optional<std::type_index>>& DependencyInspector::TypeMap() {
  static const std::map<std::string, std::optional<std::type_index>> map{
      {"All", std::nullopt},
      {"GameObject", std::type_index(typeid(engine::GameObject))},
      {"Component", std::type_index(typeid(engine::Component))},
      {"MonoBehaviour", std::type_index(typeid(engine::Behaviour))},
      {"Image", std::type_index(typeid(engine::Image))},
      {"Text", std::type_index(typeid(engine::Text))},
      {"Sprite", std::type_index(typeid(engine::Sprite))},
      {"Texture", std::type_index(typeid(engine::Texture2D))},
      {"Material", std::type_index(typeid(engine::Material))},
      {"Font", std::type_index(typeid(engine::Font))},
  };
  return map;
}
