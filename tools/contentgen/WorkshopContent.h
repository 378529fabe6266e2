#pragma once
// The icons of the workshop's decorations, shown by the upgrade popup:
//   Workshop/<id>  256 x 256: the decoration drawn flat with a soft shadow,
//                  transparent around it
// ids: shelf_1 shelf_2 shelf_3 (shelves), rug_1 rug_2 (rugs), plant_1
// plant_2 plant_3 (plants), lamp_1 lamp_2 (lamps), frame, toolboard, bench,
// clock.

#include <filesystem>

namespace contentgen {

inline constexpr int kWorkshopIconSize = 256;

// Writes every icon under root; false on the first failure.
bool WriteWorkshopContent(const std::filesystem::path& root);

}  // namespace contentgen
