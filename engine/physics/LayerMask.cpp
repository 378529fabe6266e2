/*
 * Keeps one table of 32 layer names for the whole process and translates between names, numbers
 * and bit masks. Lookups scan the table in layer order, so a name given twice resolves to the
 * lowest layer. Renaming and resetting write to the same table without a lock.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Debug.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
  std::array<std::string, LayerMask::kLayerCount> names;
  names[LayerMask::Default] = "Default";
  names[LayerMask::TransparentFX] = "TransparentFX";
  names[LayerMask::IgnoreRaycast] = "Ignore Raycast";
  names[LayerMask::Water] = "Water";
  names[LayerMask::UI] = "UI";
  return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
  // Filled on the first call, so code running during static initialisation also finds the built-in
  // names.
  static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (names[static_cast<std::size_t>(layer)] == name) return layer;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Unsigned, so that layer 31 can be shifted into the top bit. Default and Water give 1 | 16 =
  // 17.
  unsigned mask = 0;
  for (std::string_view name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Debug::LogError("LayerMask::SetLayerName: there is no layer " + std::to_string(layer));
    return;
  }
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace engine
