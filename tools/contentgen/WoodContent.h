#pragma once
// The wood shapes (masks: white inside on opaque black) and the bark and
// wood textures.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/contentgen/Sdf.h"

namespace contentgen {

struct WoodShape {
  std::string id;  // asset "Wood/Shapes/<id>"
  Sdf shape;
};

// rounded_square, circle, shield, rounded_hexagon, egg, plank.
std::vector<WoodShape> WoodShapes();

// Writes every wood picture under root; false on the first failure.
bool WriteWoodContent(const std::filesystem::path& root);

}  // namespace contentgen
