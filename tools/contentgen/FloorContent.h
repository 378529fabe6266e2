#pragma once
// The floor textures of the two looks, 512 x 512 and tileable (the right
// edge continues into the left, the top into the bottom):
//   Floors/A/floor_<i>  cartoon: cheerful flat colours with a light pattern
//   Floors/B/floor_<i>  natural wood floor: planks with grain

#include <filesystem>

namespace contentgen {

inline constexpr int kFloorSize = 512;
inline constexpr int kCartoonFloors = 4;
inline constexpr int kWoodFloors = 4;

// Writes every floor picture under root; false on the first failure.
bool WriteFloorContent(const std::filesystem::path& root);

}  // namespace contentgen
