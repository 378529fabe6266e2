#pragma once
// Layers by name and masks of layers. Objects carry a layer number 0..31
// (GameObject::layer); a mask has bit n set for layer n. The name table
// holds the engine's built-in layers and the names the game gives its own
// (SetLayerName, once at start-up); ResetLayerNames restores the built-ins,
// for tests.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int Default = 0;
  static constexpr int TransparentFX = 1;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Water = 4;
  static constexpr int UI = 5;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}  // NOLINT(google-explicit-constructor)
  constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(value) >> layer & 1u) != 0;
  }

  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // Empty for a layer without a name or out of range.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }

  // Gives a layer its name (an empty name removes it); layers outside 0..31
  // are refused with an error.
  static void SetLayerName(int layer, std::string name);
  static void ResetLayerNames();
};

}  // namespace engine
