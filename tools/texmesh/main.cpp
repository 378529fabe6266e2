// texmesh FILE.png [--svg OUT] [--json]
//
// Runs the texture form of the texture-to-mesh conversion on a PNG and shows
// what it found: a pixel whose red is above 0.5 is carved, one whose green is
// above 0.5 is inside; rows count from the bottom of the picture.
//   --svg OUT  draws the cells, the loops (raw and simplified) and the
//              triangles of each region into an SVG file.
//   --json     prints the regions in the order found as one JSON array on
//              standard output (points as [x, y] cells).
// Without --json a one-line summary per region goes to standard output.
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Texture2D.h"
#include "workpiece/support/TexMeshData.h"
#include "workpiece/support/TexToMesh.h"
#include "workpiece/support/TexToMeshBuilder.h"

namespace {

using Support::TexMeshData;
using Region = TexMeshData::PixelRegion;

// An empty input means no picture has been named yet, and an empty svg means no drawing is wanted;
// ParseArguments and main test for exactly that.
struct Options {
  std::string input;
  std::string svg;
  bool json = false;
};

constexpr const char* kUsage = "usage: texmesh FILE.png [--svg OUT] [--json]";

// Walks the arguments once and gives up with nullopt at the first one that doesn't fit, which main
// turns into the usage line and exit code 2. The flags may stand before or after the picture, and
// a repeated --svg keeps the last name.
std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--svg") {
      if (i + 1 >= argc) return std::nullopt;
      // The next argument is taken as the file name whatever it looks like, so "--svg --json"
      // draws into a file called --json and leaves the JSON output off.
      options.svg = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      // A lone "-" ends up here too, so it does not stand for standard input.
      return std::nullopt;
    } else if (options.input.empty()) {
      options.input = arg;
    } else {
      return std::nullopt;
    }
  }
  if (options.input.empty()) return std::nullopt;
  return options;
}

// Sets error only when it returns false. The whole file is read into memory first, because the
// decoder takes bytes rather than a path.
bool LoadTexture(const std::string& path, engine::Texture2D& texture, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open '" + path + "'";
    return false;
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    error = "'" + path + "' is empty";
    return false;
  }
  std::string reason;
  if (!texture.TryLoadImage(bytes, reason)) {
    error = "'" + path + "' is not a readable PNG: " + reason;
    return false;
  }
  return true;
}

nlohmann::ordered_json Points(std::span<const engine::Vector2Int> cells) {
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  for (const engine::Vector2Int c : cells) points.push_back({c.x, c.y});
  return points;
}

// No loops give null, not an empty array, so a reader of the JSON must accept both null and a list
// for the hole loops.
nlohmann::ordered_json Loops(const Support::LoopList& loops) {
  if (loops.empty()) return nullptr;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int i = 0; i < loops.size(); ++i) list.push_back(Points(loops[i]));
  return list;
}

// ordered_json keeps the keys in the order written below; the plain json type would sort them by
// name.
nlohmann::ordered_json RegionsJson(const TexMeshData& data) {
  nlohmann::ordered_json regions = nlohmann::ordered_json::array();
  for (const Region& region : data.regions) {
    // A braced list whose entries are all pairs starting with a string becomes an object, while
    // the pair of integers under "size" becomes an array.
    regions.push_back({
        {"size", {region.size.x, region.size.y}},
        {"area", region.area},
        {"innerArea", region.innerArea},
        {"outLoop", Points(region.outLoop)},
        {"inLoops", Loops(region.inLoops)},
        {"outLoopRaw", Points(region.outLoopRaw)},
        {"inLoopsRaw", Loops(region.inLoopsRaw)},
    });
  }
  return regions;
}

// C-locale numbers, whatever the environment says.
std::string Number(double value) {
  // Six significant digits with sign, point and exponent fit easily in 32 characters. 1234.5678
  // comes out as 1234.57.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

// SVG space: one unit per cell, y down, so cell row y sits at height - 1 - y.
// Points of the unit square (the loops and triangles as the mesh sees them)
// map to (u * width, height - v * height).
class SvgWriter {
 public:
  SvgWriter(int width, int height) : width_(width), height_(height) {}

  std::string X(double u) const { return Number(u * width_); }
  // With a height of 10, v = 0.25 gives 7.5, the middle of the square that Cells draws for row 2
  // (10 - 1 - 2 = 7, reaching to 8).
  std::string Y(double v) const { return Number(height_ - v * height_); }

  // SVG paints in document order, so the cells go first and the lines land on top. The view box
  // starts at -1 and is two units larger than the picture, which leaves a margin of one cell on
  // every side.
  std::string Document(const engine::Texture2D& texture, const TexMeshData& data) const {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-1 -1 " + std::to_string(width_ + 2) + " " +
                      std::to_string(height_ + 2) + "\" width=\"" + std::to_string(Scale() * (width_ + 2)) +
                      "\" height=\"" + std::to_string(Scale() * (height_ + 2)) + "\">\n";
    out += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(width_) + "\" height=\"" + std::to_string(height_) +
           "\" fill=\"#f4f0e8\" stroke=\"#999\" stroke-width=\"0.05\"/>\n";
    Cells(texture, out);
    Support::TexToMeshBuilder::Workspace workspace;
    for (const Region& region : data.regions) {
      // A null result skips only the triangles; the region's loops are still drawn. The result is
      // used up before the shared workspace goes to the next region.
      if (const platform::Triangulation* t = Support::TexToMeshBuilder::BuildRaw(region, workspace)) {
        Triangles(*t, out);
      }
      Loop(region, region.outLoopRaw, "#c58b2a", 0.08, out);
      for (int i = 0; i < region.inLoopsRaw.size(); ++i) Loop(region, region.inLoopsRaw[i], "#c58b2a", 0.08, out);
      // The simplified loops are wider and come after the raw ones, so they cover them where both
      // follow the same line.
      Loop(region, region.outLoop, "#b3261e", 0.15, out);
      for (int i = 0; i < region.inLoops.size(); ++i) Loop(region, region.inLoops[i], "#1e5bb3", 0.15, out);
    }
    out += "</svg>\n";
    return out;
  }

 private:
  // Whole screen pixels per cell, aiming at about 800 for the longer side: a side of 300 gives 2,
  // and 800 or more gives 1. The inner test avoids dividing by zero for an empty picture.
  int Scale() const {
    const int side = width_ > height_ ? width_ : height_;
    return side >= 800 ? 1 : 800 / (side > 0 ? side : 1);
  }

  void Cells(const engine::Texture2D& texture, std::string& out) const {
    const std::vector<engine::Color> pixels = texture.GetPixels();
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const engine::Color c = pixels[static_cast<std::size_t>(x + y * width_)];
        // Carved is tested first, so a pixel that is both carved and inside stays background.
        if (Support::TexToMesh::IsCarvedColor(c)) continue;
        const char* fill = Support::TexToMesh::IsInsideColor(c) ? "#b9d9a8" : "#d9c7a8";
        out += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(height_ - 1 - y) +
               "\" width=\"1\" height=\"1\" fill=\"" + fill + "\"/>\n";
      }
    }
  }

  void Triangles(const platform::Triangulation& t, std::string& out) const {
    for (const platform::TriangulationTriangle& tri : t.triangles) {
      out += "<polygon points=\"";
      for (const int corner : tri.corners) {
        const platform::TriangulationVertex& v = t.vertices[static_cast<std::size_t>(corner)];
        out += X(v.x) + "," + Y(v.y) + " ";
      }
      out += "\" fill=\"none\" stroke=\"#555\" stroke-width=\"0.04\"/>\n";
    }
  }

  // A polygon closes itself, so the first cell need not be repeated at the end.
  void Loop(const Region& region, std::span<const engine::Vector2Int> cells, const char* colour, double width,
            std::string& out) const {
    if (cells.empty()) return;
    out += "<polygon points=\"";
    for (const engine::Vector2Int c : cells) {
      const engine::Vector2 p = region.PixelToNormalized(c);
      out += X(p.x) + "," + Y(p.y) + " ";
    }
    out += "\" fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" + Number(width) + "\"/>\n";
  }

  int width_;
  int height_;
};

bool WriteSvg(const std::string& path, const engine::Texture2D& texture, const TexMeshData& data, std::string& error) {
  std::ofstream file(path, std::ios::binary);
  if (file) file << SvgWriter(texture.width(), texture.height()).Document(texture, data);
  // One test covers both a file that did not open and a write the stream reported as failed.
  if (!file) {
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

// Region numbers here match positions in the JSON array, as both walk data.regions in order.
void PrintSummary(const std::string& input, const engine::Texture2D& texture, const TexMeshData& data) {
  std::cout << input << ": " << texture.width() << " x " << texture.height() << ", " << data.regions.size()
            << " region(s)\n";
  for (std::size_t i = 0; i < data.regions.size(); ++i) {
    const Region& r = data.regions[i];
    std::cout << "  region " << i << ": area " << r.area << ", inner " << r.innerArea << ", outer loop "
              << r.outLoop.size() << " corners (" << r.outLoopRaw.size() << " cells), " << r.inLoops.size()
              << " hole loop(s)\n";
  }
}

}  // namespace

// Exit codes are 2 for a bad command line and 1 for a file that can't be read or written. A
// picture without regions still ends with 0.
int main(int argc, char** argv) {
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) {
    std::cerr << kUsage << "\n";
    return 2;
  }
  engine::Texture2D texture(1, 1);
  std::string error;
  if (!LoadTexture(options->input, texture, error)) {
    std::cerr << "texmesh: " << error << "\n";
    return 1;
  }
  const TexMeshData data = Support::TexToMesh::CreateTexMeshData(texture);
  // The drawing comes before any output, so when it fails standard output stays empty; messages go
  // to standard error and never mix with the JSON.
  if (!options->svg.empty() && !WriteSvg(options->svg, texture, data, error)) {
    std::cerr << "texmesh: " << error << "\n";
    return 1;
  }
  if (options->json) {
    std::cout << RegionsJson(data).dump() << "\n";
  } else {
    PrintSummary(options->input, texture, data);
  }
  return 0;
}
