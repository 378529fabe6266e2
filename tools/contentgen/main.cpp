// contentgen OUT_DIR: draws the procedural pictures of the game (wood shape
// masks, bark and wood textures, product masks, overlays and icons) as PNGs
// under OUT_DIR, the build's asset root. Deterministic: no clock, no
// unseeded randomness, so every run writes the same bytes. The asset names
// are listed in tools/contentgen/README.md; assets/WoodResources.json and
// assets/ProductResources.json name these files.
//
// Wood:     Wood/Shapes/{rounded_square,circle,shield,rounded_hexagon,egg,plank}
//           Wood/Bark/bark_{0,1,2}, Wood/Bark/special_bark_{0,1}
//           Wood/Wood/wood_{0,1,2,3}, Wood/Wood/special_wood_{0,1}
// Products: Products/<id>/{area,decal_0,decal_1[,decal_2],overlay,icon}
//           ids: heart star fish mushroom leaf cat crown butterfly house guitar
//           (normal), dragon trophy (special); heart and leaf have two decals.
// Floors:   Floors/A/floor_{0..3} (cartoon), Floors/B/floor_{0..3} (wood planks)
// Game:     Game/coin, Game/spin_highlight
// Clients:  Clients/client_{0..7}
// Workshop: Workshop/<id>, the decorations' icons (WorkshopContent.h)

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/contentgen/ClientContent.h"
#include "tools/contentgen/FloorContent.h"
#include "tools/contentgen/GameArtContent.h"
#include "tools/contentgen/ProductContent.h"
#include "tools/contentgen/WoodContent.h"
#include "tools/contentgen/WorkshopContent.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: contentgen OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error) {
    std::fprintf(stderr, "contentgen: cannot create %s: %s\n", root.string().c_str(), error.message().c_str());
    return 1;
  }
  if (!contentgen::WriteWoodContent(root) || !contentgen::WriteProductContent(root) ||
      !contentgen::WriteFloorContent(root) || !contentgen::WriteGameArtContent(root) ||
      !contentgen::WriteClientContent(root) || !contentgen::WriteWorkshopContent(root)) {
    std::fprintf(stderr, "contentgen: a picture could not be written under %s\n", root.string().c_str());
    return 1;
  }
  std::ofstream stamp(root / ".contentgen.stamp");
  stamp << "generated\n";
  return stamp ? 0 : 1;
}
