// The triangulator against results recorded from an earlier implementation
// (spatially sorted insertion, every contour edge inserted as a constraint).
// Changes made for speed must give the same vertices in the same order and
// the same set of triangles; the callers copy triangles into index buffers of
// flat, non-overlapping faces, so only their order in the list and the
// rotation of their corners may change.
//
// The inputs are generated here: outlines traced along the pixel edges of
// random blobs with holes, as the workpiece's carved regions are (grid
// points, long runs of collinear points on every constraint, four points on
// one circle everywhere), rings, points lying on another contour's edge and
// repeated points. The fixture RecordedTriangulations.inc keeps, per input,
// the status, the counts and a hash of the vertices and of the sorted
// triangles: a few kilobytes instead of the triangles themselves.
//
// To record again (only when the triangulation is meant to change), run
// test_platform --gtest_filter='RecordedTriangulationTest.*' with
// WOODPIECE_RECORD_TRIANGULATIONS set to the path of the .inc file, and
// review the difference.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "platform/triangulator/Triangulator.h"

namespace {

using platform::Triangulation;
using platform::TriangulationStatus;
using platform::TriangulatorPoint;
using platform::TriangulatorPolygon;

struct Recorded {
  const char* name;
  TriangulationStatus status;
  std::size_t vertexCount;
  std::uint64_t vertexHash;
  std::size_t triangleCount;
  std::uint64_t triangleHash;
};

constexpr TriangulationStatus Ok = TriangulationStatus::Ok;
constexpr TriangulationStatus TooFewPoints = TriangulationStatus::TooFewPoints;
constexpr TriangulationStatus ZeroArea = TriangulationStatus::ZeroArea;
constexpr TriangulationStatus CrossingContours = TriangulationStatus::CrossingContours;

const Recorded kRecorded[] = {
#include "tests/platform/triangulator/RecordedTriangulations.inc"
};

// ---- Hashes ----

class Fnv {
 public:
  void Add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (value >> (8 * i)) & 0xff;
      hash_ *= 0x100000001b3ull;
    }
  }
  void Add(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Add(bits);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

std::uint64_t HashVertices(const Triangulation& t) {
  Fnv fnv;
  for (const auto& v : t.vertices) {
    fnv.Add(v.x);
    fnv.Add(v.y);
    fnv.Add(static_cast<std::uint64_t>(v.index));
  }
  return fnv.value();
}

// Each triangle rotated to start at its smallest corner (keeping its
// winding), then the list sorted: the same for any order of the faces.
std::uint64_t HashTriangles(const Triangulation& t) {
  std::vector<std::array<int, 3>> triangles;
  for (const auto& tri : t.triangles) {
    const int* c = tri.corners;
    const int first = static_cast<int>(std::min_element(c, c + 3) - c);
    triangles.push_back({c[first], c[(first + 1) % 3], c[(first + 2) % 3]});
  }
  std::sort(triangles.begin(), triangles.end());
  Fnv fnv;
  for (const auto& tri : triangles) {
    for (const int corner : tri) fnv.Add(static_cast<std::uint64_t>(corner));
  }
  return fnv.value();
}

// ---- Inputs ----

using Loop = std::vector<std::array<int, 2>>;  // grid points

// A blob of pixels (discs added, smaller discs taken out) on a w x h grid,
// traced along its pixel edges into an outer loop and its hole loops.
class Blob {
 public:
  Blob(int w, int h, std::uint32_t seed) : w_(w), h_(h), cells_(static_cast<std::size_t>(w * h), false) {
    std::mt19937 random(seed);
    auto uniform = [&random](int lo, int hi) {
      return lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1));
    };
    for (int i = 0; i < 4; ++i) Disc(uniform(w / 4, 3 * w / 4), uniform(h / 4, 3 * h / 4), uniform(w / 6, w / 3), true);
    for (int i = 0; i < 3; ++i) Disc(uniform(w / 4, 3 * w / 4), uniform(h / 4, 3 * h / 4), uniform(1, w / 10), false);
    FillDiagonalPinches();
    KeepLargestComponent();
    Trace();
  }

  bool empty() const { return loops_.empty(); }
  // Loops with the pixels on their left: the outer one counter-clockwise.
  const std::vector<Loop>& loops() const { return loops_; }

 private:
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && cells_[Index(x, y)]; }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * w_ + x); }

  void Disc(int cx, int cy, int r, bool value) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) cells_[Index(x, y)] = value;
      }
    }
  }

  // Two pixels meeting only at a corner would pinch the outline at a point;
  // filling one of the other two keeps every loop simple.
  void FillDiagonalPinches() {
    for (bool changed = true; changed;) {
      changed = false;
      for (int y = -1; y < h_; ++y) {
        for (int x = -1; x < w_; ++x) {
          const bool a = At(x, y), b = At(x + 1, y), c = At(x, y + 1), d = At(x + 1, y + 1);
          if (a == d && b == c && a != b) {
            const int fx = a ? x + 1 : x;
            if (fx >= 0 && fx < w_ && y >= 0) {
              cells_[Index(fx, y)] = true;
            } else {
              cells_[Index(a ? x : x + 1, y + 1)] = true;
            }
            changed = true;
          }
        }
      }
    }
  }

  // The largest 4-connected part; a part inside a hole would be a second outline.
  void KeepLargestComponent() {
    std::vector<int> part(cells_.size(), -1);
    std::vector<std::size_t> sizes;
    std::vector<std::array<int, 2>> stack;
    for (int y0 = 0; y0 < h_; ++y0) {
      for (int x0 = 0; x0 < w_; ++x0) {
        if (!At(x0, y0) || part[Index(x0, y0)] >= 0) continue;
        sizes.push_back(0);
        stack.push_back({x0, y0});
        while (!stack.empty()) {
          const auto [x, y] = stack.back();
          stack.pop_back();
          if (!At(x, y) || part[Index(x, y)] >= 0) continue;
          part[Index(x, y)] = static_cast<int>(sizes.size() - 1);
          ++sizes.back();
          stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
      }
    }
    const int largest = static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i] = part[i] == largest;
  }

  void Trace() {
    // Every pixel edge between a blob pixel and the outside, directed with
    // the pixel on its left; without pinches each corner starts one edge.
    std::map<std::array<int, 2>, std::array<int, 2>> next;
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        if (!At(x, y)) continue;
        if (!At(x, y - 1)) next[{x, y}] = {x + 1, y};
        if (!At(x + 1, y)) next[{x + 1, y}] = {x + 1, y + 1};
        if (!At(x, y + 1)) next[{x + 1, y + 1}] = {x, y + 1};
        if (!At(x - 1, y)) next[{x, y + 1}] = {x, y};
      }
    }
    while (!next.empty()) {
      Loop loop;
      std::array<int, 2> at = next.begin()->first;
      while (next.count(at) != 0) {
        loop.push_back(at);
        const std::array<int, 2> to = next[at];
        next.erase(at);
        at = to;
      }
      loops_.push_back(loop);
    }
    // The outer loop first.
    std::stable_partition(loops_.begin(), loops_.end(), [](const Loop& l) { return TwiceArea(l) > 0; });
  }

  static long TwiceArea(const Loop& l) {
    long twice = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
      const auto& a = l[i];
      const auto& b = l[(i + 1) % l.size()];
      twice += static_cast<long>(a[0]) * b[1] - static_cast<long>(b[0]) * a[1];
    }
    return twice;
  }

  int w_;
  int h_;
  std::vector<bool> cells_;
  std::vector<Loop> loops_;
};

bool IsCorner(const Loop& loop, std::size_t i) {
  const auto& a = loop[(i + loop.size() - 1) % loop.size()];
  const auto& b = loop[i];
  const auto& c = loop[(i + 1) % loop.size()];
  return (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) != 0;
}

enum class Outline {
  Dense,     // every grid point along the pixel edges
  Corners,   // only the turning points
  Chamfered  // every other turning point left out: diagonal steps, as when tracing pixel centres
};

// As the workpiece hands them over: grid points scaled into the unit square
// in single precision.
TriangulatorPolygon BlobPolygon(const Blob& blob, int size, Outline outline) {
  TriangulatorPolygon polygon;
  for (std::size_t l = 0; l < blob.loops().size(); ++l) {
    const Loop& loop = blob.loops()[l];
    polygon.BeginContour(l != 0);
    bool skipNextCorner = true;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const bool corner = IsCorner(loop, i);
      if (outline == Outline::Corners && !corner) continue;
      if (outline == Outline::Chamfered && corner) {
        skipNextCorner = !skipNextCorner;
        if (!skipNextCorner) continue;
      }
      polygon.AddPoint(static_cast<float>(loop[i][0]) / static_cast<float>(size),
                       static_cast<float>(loop[i][1]) / static_cast<float>(size));
    }
  }
  return polygon;
}

std::vector<TriangulatorPoint> Circle(double cx, double cy, double r, int n) {
  std::vector<TriangulatorPoint> c;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return c;
}

// A square whose sides carry `perSide` points each.
std::vector<TriangulatorPoint> DenseSquare(double lo, double hi, int perSide) {
  std::vector<TriangulatorPoint> c;
  const double step = (hi - lo) / perSide;
  for (int i = 0; i < perSide; ++i) c.push_back({lo + i * step, lo});
  for (int i = 0; i < perSide; ++i) c.push_back({hi, lo + i * step});
  for (int i = 0; i < perSide; ++i) c.push_back({hi - i * step, hi});
  for (int i = 0; i < perSide; ++i) c.push_back({lo, hi - i * step});
  return c;
}

struct Input {
  std::string name;
  TriangulatorPolygon polygon;
};

TriangulatorPolygon Polygon(const std::vector<TriangulatorPoint>& outer,
                            const std::vector<std::vector<TriangulatorPoint>>& holes = {}) {
  TriangulatorPolygon polygon;
  polygon.AddContour(outer, false);
  for (const auto& hole : holes) polygon.AddContour(hole, true);
  return polygon;
}

std::vector<Input> Inputs() {
  std::vector<Input> inputs;
  // Sizes of a power of two give exact grid points, the others rounded ones.
  for (const int size : {16, 25, 32, 48, 64, 100}) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      const Blob blob(size, size, seed * 7919u + static_cast<std::uint32_t>(size));
      const std::string name = "blob " + std::to_string(size) + " seed " + std::to_string(seed);
      inputs.push_back({name + " dense", BlobPolygon(blob, size, Outline::Dense)});
      inputs.push_back({name + " corners", BlobPolygon(blob, size, Outline::Corners)});
      inputs.push_back({name + " chamfered", BlobPolygon(blob, size, Outline::Chamfered)});
    }
  }
  inputs.push_back({"ring", Polygon(Circle(0.5, 0.5, 0.4, 120), {Circle(0.5, 0.5, 0.2, 50)})});
  inputs.push_back({"dense square with dense hole", Polygon(DenseSquare(0, 1, 16), {DenseSquare(0.25, 0.75, 8)})});
  // Hole corners lying on the outer contour's edges, and on a grid point of it.
  inputs.push_back({"hole touching the outer edges",
                    Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{{0.5, 0}, {0.25, 0.5}, {0.5, 1}, {0.75, 0.5}}})});
  inputs.push_back({"hole touching dense outer points",
                    Polygon(DenseSquare(0, 1, 8), {{{0.5, 0}, {0.375, 0.5}, {0.625, 0.5}}})});
  // A contour's own corner on one of its other edges: the edge is met in two parts.
  inputs.push_back({"corner on its own edge", Polygon({{0, 0}, {1, 0}, {1, 1}, {0.5, 0}, {0, 1}})});
  // The same points given twice: in a row, the first again at the end, and
  // shared between the outer contour and a hole.
  inputs.push_back({"repeated points", Polygon({{0, 0}, {0.5, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
                                               {{{0.5, 0}, {0.4, 0.5}, {0.6, 0.5}}})});
  inputs.push_back({"two holes sharing a corner",
                    Polygon(DenseSquare(0, 1, 4), {{{0.5, 0.5}, {0.25, 0.25}, {0.25, 0.75}},
                                                   {{0.5, 0.5}, {0.75, 0.75}, {0.75, 0.25}}})});
  inputs.push_back({"two holes sharing a corner in a plain square",
                    Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                            {{{0.5, 0.5}, {0.9, 0.5}, {0.9, 0.9}}, {{0.5, 0.5}, {0.1, 0.1}, {0.1, 0.9}}})});
  inputs.push_back({"crossing holes", Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                              {{{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}},
                                               {{0.5, 0.5}, {0.9, 0.5}, {0.9, 0.9}}})});
  inputs.push_back({"no area inside", Polygon({{0, 0}, {1, 0}, {1, 1}, {1, 0}})});
  return inputs;
}

const char* StatusName(TriangulationStatus status) {
  switch (status) {
    case TriangulationStatus::Ok: return "Ok";
    case TriangulationStatus::TooFewPoints: return "TooFewPoints";
    case TriangulationStatus::ZeroArea: return "ZeroArea";
    case TriangulationStatus::CrossingContours: return "CrossingContours";
    default: return "unrecorded status";
  }
}

TEST(RecordedTriangulationTest, MatchesTheRecordedResults) {
  engine::LogCapture log;  // the refused inputs warn
  const std::vector<Input> inputs = Inputs();
  auto triangulator = platform::CreateConstrainedDelaunayTriangulator();
  Triangulation result;

  if (const char* path = std::getenv("WOODPIECE_RECORD_TRIANGULATIONS")) {
    FILE* file = std::fopen(path, "w");
    ASSERT_NE(file, nullptr) << path;
    for (const Input& input : inputs) {
      triangulator->Triangulate(input.polygon, result);
      std::fprintf(file, "{\"%s\", %s, %zu, 0x%016llxull, %zu, 0x%016llxull},\n", input.name.c_str(),
                   StatusName(result.status), result.vertices.size(),
                   static_cast<unsigned long long>(HashVertices(result)), result.triangles.size(),
                   static_cast<unsigned long long>(HashTriangles(result)));
    }
    std::fclose(file);
    GTEST_SKIP() << "recorded into " << path;
  }

  ASSERT_EQ(inputs.size(), std::size(kRecorded)) << "the inputs no longer match the recording";
  std::size_t accepted = 0;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const Recorded& expected = kRecorded[i];
    ASSERT_EQ(inputs[i].name, expected.name);
    triangulator->Triangulate(inputs[i].polygon, result);
    EXPECT_EQ(result.status, expected.status) << expected.name;
    EXPECT_EQ(result.vertices.size(), expected.vertexCount) << expected.name;
    EXPECT_EQ(HashVertices(result), expected.vertexHash) << expected.name;
    EXPECT_EQ(result.triangles.size(), expected.triangleCount) << expected.name;
    EXPECT_EQ(HashTriangles(result), expected.triangleHash) << expected.name;
    if (result.ok()) ++accepted;
  }
  // The recording is worth something only if most inputs were triangulated.
  EXPECT_GE(accepted, inputs.size() - 4);
}

// The recorded inputs are what they claim: grid outlines with holes, dense
// with collinear points.
TEST(RecordedTriangulationTest, BlobsHaveHolesAndCollinearRuns) {
  int withHoles = 0;
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    const Blob blob(32, 32, seed * 7919u + 32u);
    ASSERT_FALSE(blob.empty());
    if (blob.loops().size() > 1) ++withHoles;
    const TriangulatorPolygon dense = BlobPolygon(blob, 32, Outline::Dense);
    const TriangulatorPolygon corners = BlobPolygon(blob, 32, Outline::Corners);
    EXPECT_GT(dense.Points().size(), corners.Points().size() + corners.Points().size() / 4);
  }
  EXPECT_GE(withHoles, 1);
}

}  // namespace
