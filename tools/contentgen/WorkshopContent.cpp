/*
 * Draws each workshop decoration as a flat icon and saves it as a PNG. A function per kind of
 * decoration returns a list of coloured shapes ordered from back to front, in the square from -1
 * to 1 with y up; some take a version counted from 0 that selects the variant. Draw turns a list
 * into an image: shadow first, then an outline, then the layers. WriteWorkshopContent builds all
 * the lists, then draws and writes them in turn until one fails.
 */
#include "tools/contentgen/WorkshopContent.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/contentgen/ArtKit.h"
#include "tools/contentgen/Image.h"

namespace contentgen {

namespace {

// The colours of the room's models, so an icon matches what pops in.
const Rgba kOak = Hex(0xB5804A), kWalnut = Hex(0x6E4528), kIron = Hex(0x4A4744), kBrass = Hex(0xE2B04A);
const Rgba kLeaf = Hex(0x5E9E4A), kLeafDark = Hex(0x3F7D3A), kPot = Hex(0xC8643C), kCream = Hex(0xF4E6CC);
const Rgba kRed = Hex(0xC9483A), kBlue = Hex(0x4F7DA8), kMustard = Hex(0xE0A63A), kSky = Hex(0x9CCBE8);
const Rgba kOutline = Hex(0x4A2E1A);

// One flat shape of an icon; later ones are drawn over earlier ones.
struct Layer {
  Sdf shape;
  Rgba color;
};

// Light from the top left, a dark outline and a soft shadow under the
// whole drawing, as on the game's other icons.
Image Draw(const std::vector<Layer>& layers) {
  Image image(kWorkshopIconSize, kWorkshopIconSize);
  std::vector<Sdf> all;
  for (const Layer& layer : layers) all.push_back(layer.shape);
  // The minimum over all layers is the silhouette of the drawing, so the shadow and outline follow
  // its outer edge and not the borders between layers.
  const Sdf whole = [all](V2 p) {
    float d = 1e9f;
    for (const Sdf& s : all) d = std::min(d, s(p));
    return d;
  };
  // Must come first, so that the outline and layers cover all but the part sticking out to the
  // lower right.
  Fill(image, Translate(Offset(whole, 0.03f), {0.03f, -0.05f}), [](V2) { return Hex(0x3A2414, 0.25f); });
  // The layers cover the middle of this grown silhouette, leaving a rim 0.025 wide, about 3 pixels
  // at 128 pixels per unit.
  Fill(image, Offset(whole, 0.025f), [](V2) { return kOutline; });
  for (const Layer& layer : layers) {
    const Rgba base = layer.color;
    // The light depends on the place in the picture, not in the layer, so neighbouring shapes
    // match: the factor is 1.24 at the top left corner, 1 on the diagonal through the centre and
    // 0.76 at the bottom right.
    Fill(image, layer.shape, [base](V2 p) { return Shade(base, 1.0f + 0.12f * (p.y - p.x)); });
  }
  return image;
}

// Versions build on each other: 0 is a bare board, 1 adds things on it, 2 adds a second board
// above with its own things.
std::vector<Layer> Shelf(int version) {
  std::vector<Layer> l;
  // A board centred on y with two brackets. They reach up to y - 0.04, past the board's lower edge
  // at y - 0.06, so no gap shows.
  auto plank = [&](float y) {
    l.push_back({Box({0, y}, {0.8f, 0.06f}, 0.02f), kOak});
    l.push_back({Box({-0.6f, y - 0.14f}, {0.04f, 0.1f}), kIron});
    l.push_back({Box({0.6f, y - 0.14f}, {0.04f, 0.1f}), kIron});
  };
  // x is the centre of the first book. Heights and centres vary together, which keeps the lower
  // ends level at about y + 0.05.
  auto books = [&](float x, float y) {
    l.push_back({Box({x, y + 0.22f}, {0.06f, 0.17f}, 0.01f), kRed});
    l.push_back({Box({x + 0.13f, y + 0.19f}, {0.055f, 0.14f}, 0.01f), kBlue});
    l.push_back({Box({x + 0.26f, y + 0.24f}, {0.06f, 0.18f}, 0.01f), kMustard});
  };
  // The lower board moves down to make room for the one at 0.25. What stands on it is placed
  // relative to y0 and follows.
  const float y0 = version >= 2 ? -0.45f : -0.1f;
  plank(y0);
  if (version >= 1) {
    books(-0.6f, y0 + 0.04f);
    l.push_back({Box({0.4f, y0 + 0.2f}, {0.12f, 0.14f}, 0.03f), kCream});
  }
  if (version >= 2) {
    plank(0.25f);
    l.push_back({Circle({-0.45f, 0.48f}, 0.15f), kMustard});
    books(0.05f, 0.29f);
    l.push_back({Box({0.55f, 0.45f}, {0.1f, 0.12f}, 0.03f), kPot});
  }
  return l;
}

std::vector<Layer> Plant(int version) {
  std::vector<Layer> l;
  const float s = 0.8f + 0.1f * static_cast<float>(version);
  // The trunk goes in first so that the crown hides its upper end and the pot its lower one.
  if (version == 2) l.push_back({Box({0, -0.1f}, {0.05f, 0.4f}), kWalnut});
  if (version == 0) {
    l.push_back({Circle({-0.1f, 0.05f}, 0.28f), kLeaf});
    l.push_back({Circle({0.18f, 0.2f}, 0.2f), kLeafDark});
  } else if (version == 1) {
    // s is 0.9 in this branch, so the radius is about 0.38.
    l.push_back({Circle({0, 0.12f}, 0.42f * s), kLeaf});
    l.push_back({Circle({-0.3f, 0.35f}, 0.25f), kLeafDark});
    l.push_back({Circle({0.28f, 0.42f}, 0.22f), kLeaf});
  } else {
    l.push_back({Circle({0, 0.42f}, 0.38f), kLeaf});
    l.push_back({Circle({-0.32f, 0.25f}, 0.25f), kLeafDark});
    l.push_back({Circle({0.33f, 0.3f}, 0.24f), kLeafDark});
    l.push_back({Circle({0.05f, 0.72f}, 0.2f), kLeaf});
  }
  // The pot and its rim come after the leaves, so the crown seems to grow out of it. Polygon's
  // rounding adds 0.03 on each side, and the rim is just wider than that.
  l.push_back({Polygon({{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.22f, -0.8f}, {-0.22f, -0.8f}}, 0.03f), kPot});
  l.push_back({Box({0, -0.3f}, {0.34f, 0.06f}, 0.02f), Shade(kPot, 0.85f)});
  return l;
}

// The shapes are nested, each smaller than the one before, so what stays visible of the outer ones
// is a border. Any version but 0 gives the oval rug.
std::vector<Layer> Rug(int version) {
  if (version == 0)
    return {{Box({0, 0}, {0.8f, 0.55f}, 0.04f), kRed},
            {Box({0, 0}, {0.68f, 0.43f}, 0.02f), kCream},
            {Box({0, 0}, {0.6f, 0.35f}, 0.02f), kRed}};
  return {{Ellipse({0, 0}, {0.85f, 0.6f}), kMustard},
          {Ellipse({0, 0}, {0.72f, 0.5f}), kCream},
          {Ellipse({0, 0}, {0.6f, 0.4f}), kRed},
          {Ellipse({0, 0}, {0.3f, 0.2f}), kMustard}};
}

std::vector<Layer> Lamp(int version) {
  const Rgba metal = version == 0 ? kIron : kBrass;
  std::vector<Layer> l = {{Box({0, -0.1f}, {0.035f, 0.62f}), metal}, {Ellipse({0, -0.74f}, {0.3f, 0.08f}), metal}};
  if (version == 0) {
    l.push_back({Polygon({{-0.2f, 0.75f}, {0.2f, 0.75f}, {0.38f, 0.38f}, {-0.38f, 0.38f}}, 0.03f), kCream});
  } else {
    // Pushed before the shade, which covers it from about 0.39 up; only the part from 0.21 to
    // there shows below.
    l.push_back({Circle({0, 0.35f}, 0.14f), Hex(0xFFE7A8)});
    l.push_back({Polygon({{-0.16f, 0.8f}, {0.16f, 0.8f}, {0.45f, 0.42f}, {-0.45f, 0.42f}}, 0.03f), kBrass});
    l.push_back({Circle({0, 0.86f}, 0.06f), kBrass});
  }
  return l;
}

// The sky ends at -0.3 but the green polygon runs on down to -0.45, so together they leave an even
// border of about 0.13 inside the frame.
std::vector<Layer> Frame() {
  return {{Box({0, 0}, {0.75f, 0.58f}, 0.03f), kWalnut},
          {Box({0, 0.08f}, {0.62f, 0.38f}), kSky},
          {Polygon({{-0.62f, -0.45f}, {-0.62f, -0.05f}, {-0.2f, 0.18f}, {0.2f, -0.1f}, {0.62f, 0.05f}, {0.62f, -0.45f}}),
           kLeaf},
          {Circle({0.35f, 0.28f}, 0.1f), kMustard}};
}

// The board must stay first, as the tools lie on top of it. Each tool is a pair of boxes; the pale
// blade is turned by 0.12 radians, about 7 degrees.
std::vector<Layer> ToolBoard() {
  return {{Box({0, 0}, {0.78f, 0.72f}, 0.04f), kOak},
          {Box({-0.45f, 0.15f}, {0.04f, 0.35f}), kIron},
          {Box({-0.45f, -0.35f}, {0.08f, 0.17f}, 0.03f), kRed},
          {Box({0, -0.05f}, {0.05f, 0.45f}), kWalnut},
          {Box({0, 0.42f}, {0.22f, 0.08f}, 0.02f), kIron},
          {Box({0.45f, -0.05f}, {0.15f, 0.38f}, 0, 0.12f), Hex(0xC9CCD1)},
          {Box({0.47f, 0.42f}, {0.15f, 0.1f}, 0.03f), kWalnut}};
}

// The legs reach 0.15, slightly into the top's lower edge at 0.12. Both objects on the bench have
// their base at 0.28, exactly the top's upper edge.
std::vector<Layer> Bench() {
  return {{Box({0, 0.2f}, {0.85f, 0.08f}, 0.02f), kOak},       {Box({-0.7f, -0.3f}, {0.05f, 0.45f}), kWalnut},
          {Box({0.7f, -0.3f}, {0.05f, 0.45f}), kWalnut},       {Box({0, -0.4f}, {0.7f, 0.04f}), kWalnut},
          {Box({-0.4f, 0.35f}, {0.14f, 0.07f}, 0.02f), kIron}, {Box({0.35f, 0.33f}, {0.12f, 0.05f}, 0.02f), kRed}};
}

// The hands start just behind the centre and point up and right, the upright one longer, so the
// clock reads three. The red pin is last to cover where they cross.
std::vector<Layer> Clock() {
  return {{Circle({0, 0}, 0.7f), kWalnut},
          {Circle({0, 0}, 0.58f), kCream},
          {Box({0, 0.18f}, {0.035f, 0.22f}), kIron},
          {Box({0.14f, 0}, {0.16f, 0.03f}), kIron},
          {Circle({0, 0}, 0.05f), kRed}};
}

}  // namespace

bool WriteWorkshopContent(const std::filesystem::path& root) {
  // The ids count from 1 but the versions from 0, so shelf_3 is Shelf(2).
  const std::vector<std::pair<std::string, std::vector<Layer>>> icons = {
      {"shelf_1", Shelf(0)}, {"shelf_2", Shelf(1)}, {"shelf_3", Shelf(2)}, {"rug_1", Rug(0)},
      {"rug_2", Rug(1)},     {"plant_1", Plant(0)}, {"plant_2", Plant(1)}, {"plant_3", Plant(2)},
      {"lamp_1", Lamp(0)},   {"lamp_2", Lamp(1)},   {"frame", Frame()},    {"toolboard", ToolBoard()},
      {"bench", Bench()},    {"clock", Clock()},
  };
  // Icons written before a failure stay on disk, and the ones after it are not tried.
  for (const auto& [id, layers] : icons)
    if (!Draw(layers).WritePng(root / "Workshop" / (id + ".png"))) return false;
  return true;
}

}  // namespace contentgen
