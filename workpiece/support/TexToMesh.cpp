#include "workpiece/support/TexToMesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/math/Math2DUtils.h"

namespace Support {
namespace {

using engine::Vector2Int;

// What the passes keep between calls. Each grid takes the size of the pass
// and keeps its memory, so a 64 x 64 block pass after a 512 x 512 bottom pass
// allocates nothing and still starts from a cleared grid of its own size.
struct Scratch {
  // The fill's grids carry a border of one cell all round, blocked and
  // passed, so that neighbour lookups need no bounds test.
  std::vector<std::uint8_t> passed;
  std::vector<std::uint8_t> blocked;  // carved, or outside the grid
  BoolGrid carved;  // the texture form's cells
  BoolGrid inside;  // the texture form's cells
  BoolGrid untraced;  // edge cells of the current region not yet in a loop
  std::vector<Vector2Int> queue;
  TexToMesh::PixelRegion record;
  std::vector<Vector2Int> loop;
  std::vector<std::uint8_t> keep;
  LoopList rawLoops;         // retained loops in the order traced
  LoopList simplifiedLoops;  // the same, simplified, for the loops with a turn
  struct Recorded {
    int raw = 0;
    int simplified = 0;
    float key = 0;  // width^2 + height^2 of the loop's rectangle
  };
  std::vector<Recorded> recorded;  // largest key first once sorted
};

Scratch& scratch() {
  static Scratch instance;
  return instance;
}

void PrepareFillGrids(const BoolGrid& carved, Scratch& s) {
  const std::size_t width = static_cast<std::size_t>(carved.width());
  const std::size_t height = static_cast<std::size_t>(carved.height());
  const std::size_t stride = width + 2;
  s.blocked.assign(stride * (height + 2), 1);
  s.passed.assign(stride * (height + 2), 1);
  for (std::size_t y = 0; y < height; ++y) {
    std::uint8_t* blockedRow = s.blocked.data() + (y + 1) * stride + 1;
    std::memcpy(blockedRow, carved.data() + y * width, width);
    std::memset(s.passed.data() + (y + 1) * stride + 1, 0, width);
  }
}

int OffsetSlot(Vector2Int step) { return (step.x + 1) * 3 + (step.y + 1); }

bool HasTurn(std::span<const Vector2Int> loop) {
  const std::size_t n = loop.size();
  for (std::size_t a = 0; a + 1 < n; ++a) {
    const Vector2Int stepA = loop[a + 1] - loop[a];
    const Vector2Int stepB = loop[(a + 2) % n] - loop[a + 1];
    if (!TarsinExtra::Math2DUtils::AreParallel(stepA, stepB)) return true;
  }
  return false;
}

float RectKey(std::span<const Vector2Int> loop) {
  const engine::Rect rect = TarsinExtra::Math2DUtils::GetVectorsRect(loop);
  return rect.width() * rect.width() + rect.height() * rect.height();
}

// Insertion sort: stable, and unlike std::stable_sort it needs no buffer.
void SortLargestFirst(std::vector<Scratch::Recorded>& recorded) {
  for (std::size_t i = 1; i < recorded.size(); ++i) {
    const Scratch::Recorded item = recorded[i];
    std::size_t j = i;
    while (j > 0 && recorded[j - 1].key < item.key) {
      recorded[j] = recorded[j - 1];
      --j;
    }
    recorded[j] = item;
  }
}

}  // namespace

TexToMesh::OrderedOffsetTable::OrderedOffsetTable() {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) rows_[static_cast<std::size_t>(OffsetSlot({dx, dy}))] = orderedOffsets({dx, dy});
  }
}

const TexToMesh::OffsetOrder& TexToMesh::OrderedOffsetTable::operator[](Vector2Int step) const {
  if (step.x < -1 || step.x > 1 || step.y < -1 || step.y > 1) step = {0, 1};
  return rows_[static_cast<std::size_t>(OffsetSlot(step))];
}

const TexToMesh::OrderedOffsetTable TexToMesh::offsets8ordered;

TexToMesh::OffsetOrder TexToMesh::orderedOffsets(Vector2Int v) {
  const double back = std::atan2(-static_cast<double>(v.y), -static_cast<double>(v.x));
  std::array<std::pair<double, Vector2Int>, 8> byAngle{};
  for (std::size_t i = 0; i < offsets8.size(); ++i) {
    const Vector2Int o = offsets8[i];
    double degrees = (std::atan2(static_cast<double>(o.y), static_cast<double>(o.x)) - back) * 180.0 / 3.14159265358979323846;
    while (degrees < 0) degrees += 360.0;
    while (degrees >= 360.0) degrees -= 360.0;
    byAngle[i] = {degrees, o};
  }
  std::stable_sort(byAngle.begin(), byAngle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  OffsetOrder order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = byAngle[i].second;
  return order;
}

TexToMesh::PixelRegion::PixelRegion(int coordsCapacity, int edgesCapacity) {
  coords.reserve(static_cast<std::size_t>(std::max(coordsCapacity, 0)));
  edges.reserve(static_cast<std::size_t>(std::max(edgesCapacity, 0)));
}

TexMeshData TexToMesh::CreateTexMeshData(const BoolGrid& carve) {
  TexMeshData result;
  _Create(carve, nullptr, result);
  return result;
}

void TexToMesh::CreateTexMeshData(const BoolGrid& carve, TexMeshData& result) {
  result.rawTexture = nullptr;
  _Create(carve, nullptr, result);
}

TexMeshData TexToMesh::CreateTexMeshData(const engine::Texture2D& texture) {
  Scratch& s = scratch();
  const int width = texture.width();
  const int height = texture.height();
  s.carved.Reset(width, height);
  s.inside.Reset(width, height);
  const std::vector<engine::Color> pixels = texture.GetPixels();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const engine::Color c = pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
      s.carved.Set(x, y, IsCarvedColor(c));
      s.inside.Set(x, y, IsInsideColor(c));
    }
  }
  TexMeshData result;
  result.rawTexture = &texture;
  _Create(s.carved, &s.inside, result);
  return result;
}

void TexToMesh::ResetScratch() { scratch() = Scratch(); }

void TexToMesh::_Create(const BoolGrid& carved, const BoolGrid* inside, TexMeshData& result) {
  result.ClearRegions();
  _DoCreate(carved, inside, result);
}

void TexToMesh::_DoCreate(const BoolGrid& carved, const BoolGrid* inside, TexMeshData& result) {
  const int width = carved.width();
  const int height = carved.height();
  if (width <= 0 || height <= 0) return;
  Scratch& s = scratch();
  PrepareFillGrids(carved, s);
  const int stride = width + 2;
  const std::uint8_t* blocked = s.blocked.data();
  std::uint8_t* passed = s.passed.data();
  const auto cellIndex = [stride](Vector2Int c) {
    return static_cast<std::size_t>(c.y + 1) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(c.x + 1);
  };
  // offsets4 as steps in the padded grid: up, right, down, left.
  const std::array<std::ptrdiff_t, 4> steps{stride, 1, -stride, -1};

  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const std::size_t start = cellIndex({x, y});
      if (passed[start]) continue;
      passed[start] = 1;
      if (blocked[start]) continue;

      PixelRegion& record = s.record;
      record.innerCount = 0;
      record.coords.clear();
      record.edges.clear();
      record.coords.reserve(static_cast<std::size_t>(width));
      record.edges.reserve(static_cast<std::size_t>(width / 4));
      s.queue.clear();
      s.queue.push_back({x, y});
      for (std::size_t head = 0; head < s.queue.size(); ++head) {
        const Vector2Int c = s.queue[head];
        const std::size_t ci = cellIndex(c);
        const int vertical = blocked[ci + static_cast<std::size_t>(stride)] + blocked[ci - static_cast<std::size_t>(stride)];
        const int horizontal = blocked[ci + 1] + blocked[ci - 1];
        // A cell in a corridor one cell wide (blocked on both sides across
        // it) or blocked all round does not pass the fill on.
        const bool spreads = (vertical <= 1 && horizontal == 0) || vertical == 1 || horizontal == 1 ||
                             (horizontal < 2 && vertical == 0);
        const bool edge = horizontal + vertical > 0;
        if (spreads) {
          for (std::size_t k = 0; k < offsets4.size(); ++k) {
            const std::size_t n = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(ci) + steps[k]);
            if (passed[n]) continue;
            passed[n] = 1;
            if (!blocked[n]) s.queue.push_back(c + offsets4[k]);
          }
        }
        record.coords.push_back(c);
        if (edge) record.edges.push_back(c);
        if (inside != nullptr && (*inside)(c)) ++record.innerCount;
      }
      if (static_cast<int>(record.coords.size()) >= MinRegionPixelCount) _Convert(record, {width, height}, result);
    }
  }
}

void TexToMesh::_Convert(const PixelRegion& record, Vector2Int size, TexMeshData& result) {
  if (!_FindLoops(record, size)) return;
  const Scratch& s = scratch();
  TexMeshData::PixelRegion& region = result.AddRegion();
  region.size = size;
  region.coordList.assign(record.coords.begin(), record.coords.end());
  region.edgeList.assign(record.edges.begin(), record.edges.end());
  region.area = static_cast<int>(record.coords.size());
  region.innerArea = record.innerCount;
  const std::span<const Vector2Int> outer = s.simplifiedLoops[s.recorded.front().simplified];
  const std::span<const Vector2Int> outerRaw = s.rawLoops[s.recorded.front().raw];
  region.outLoop.assign(outer.begin(), outer.end());
  region.outLoopRaw.assign(outerRaw.begin(), outerRaw.end());
  for (std::size_t i = 1; i < s.recorded.size(); ++i) {
    region.inLoops.Add(s.simplifiedLoops[s.recorded[i].simplified]);
    region.inLoopsRaw.Add(s.rawLoops[s.recorded[i].raw]);
  }
}

bool TexToMesh::_FindLoops(const PixelRegion& record, Vector2Int size) {
  Scratch& s = scratch();
  // Tracing takes every edge cell out again, so the grid is all false
  // between regions and needs clearing only for a new size.
  if (s.untraced.size() != size) s.untraced.Reset(size.x, size.y);
  s.rawLoops.Clear();
  s.simplifiedLoops.Clear();
  s.recorded.clear();
  for (const Vector2Int c : record.edges) s.untraced.Set(c, true);

  // The cells come out in the order of the edge list: the cursor skips the
  // ones already taken by a loop.
  std::size_t cursor = 0;
  while (true) {
    while (cursor < record.edges.size() && !s.untraced(record.edges[cursor])) ++cursor;
    if (cursor == record.edges.size()) break;
    s.loop.clear();
    s.loop.push_back(record.edges[cursor]);
    s.untraced.Set(record.edges[cursor], false);
    Vector2Int dir{0, 1};
    bool extended = true;
    while (extended) {
      extended = false;
      const Vector2Int cur = s.loop.back();
      for (const Vector2Int o : offsets8ordered[dir]) {
        const Vector2Int n = cur + o;
        if (!s.untraced.Contains(n) || !s.untraced(n)) continue;
        s.untraced.Set(n, false);
        s.loop.push_back(n);
        dir = o;
        extended = true;
        break;
      }
    }
    if (s.loop.size() >= 3) s.rawLoops.Add(s.loop);
  }

  for (int i = 0; i < s.rawLoops.size(); ++i) {
    const std::span<const Vector2Int> raw = s.rawLoops[i];
    if (!HasTurn(raw)) continue;  // a straight line of cells encloses nothing
    s.loop.assign(raw.begin(), raw.end());
    _OptimizeLoop(s.loop);
    s.simplifiedLoops.Add(s.loop);
    s.recorded.push_back({i, s.simplifiedLoops.size() - 1, RectKey(raw)});
  }
  SortLargestFirst(s.recorded);
  return !s.recorded.empty();
}

// Back to front, a cell goes when the step to it from the last kept cell and
// the step from it to the one before it are parallel, or either is zero: each
// run of collinear steps collapses to its end points, also across the joint.
// Flags and one compaction instead of erasing in place, which is quadratic
// on the long outlines of the 512 x 512 grids.
void TexToMesh::_OptimizeLoop(std::vector<Vector2Int>& loop) {
  const std::size_t n = loop.size();
  if (n < 4) return;
  std::vector<std::uint8_t>& keep = scratch().keep;
  keep.assign(n, 1);
  Vector2Int p = loop[0];
  std::size_t lastKept = n;  // the highest kept index, n while none is
  for (std::size_t i = n; i-- > 0;) {
    const Vector2Int cur = loop[i];
    Vector2Int q;
    if (i > 0) {
      q = loop[i - 1];
    } else {
      q = lastKept < n ? loop[lastKept] : loop[0];
    }
    const Vector2Int a = cur - p;
    const Vector2Int b = q - cur;
    if (a == Vector2Int::zero || b == Vector2Int::zero || TarsinExtra::Math2DUtils::AreParallel(a, b)) {
      keep[i] = 0;
      continue;
    }
    p = cur;
    if (lastKept == n) lastKept = i;
  }
  std::size_t out = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (keep[i]) loop[out++] = loop[i];
  }
  loop.resize(out);
}

}  // namespace Support
