#pragma once
// The products: per product an area mask, its decal masks (one per paint
// layer, in painting order), an overlay of thin dark outlines and soft
// highlights, and an icon painted in the product's colours.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/contentgen/Image.h"
#include "tools/contentgen/Sdf.h"

namespace contentgen {

struct ProductArt {
  std::string id;  // assets "Products/<id>/..."
  bool special = false;
  Sdf area;
  // Paint layers in order; each is clipped to the area when drawn.
  std::vector<Sdf> layers;
  std::vector<Rgba> colors;  // the icon's colour per layer
  // Extra dark marks of the overlay (eyes, strings), may be empty.
  Sdf marks;
};

// The normal products (heart, star, fish, mushroom, leaf, cat, crown,
// butterfly, house, guitar), then the special ones (dragon, trophy).
std::vector<ProductArt> Products();

// Writes every product picture under root; false on the first failure.
bool WriteProductContent(const std::filesystem::path& root);

}  // namespace contentgen
