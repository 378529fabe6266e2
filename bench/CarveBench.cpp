// Workpiece geometry on a realistic wood: a rounded shape (a superellipse)
// covering about 70 % of the 512 x 512 grid, with an elliptic product inside.
//
//   BM_CarveStroke     one finger event of stage Carve: a disc of radius 24
//                      cells whose centre moves 8 cells per stroke in rows
//                      across the wood, plus the rebuild of every dirty block
//                      into filled meshes. Counters give the per-stroke
//                      median, 90th percentile and maximum, and the heap
//                      allocations per stroke once warm.
//   BM_WoodDataSetup   a new WoodData: 64 blocks, three bottom grids, the 64
//                      block meshes and the "wood" mesh.
//   BM_SwitchToCut     the two bottom bakes and the guide loop.
//   BM_Triangulate/GLU the block contours met during a carving session,
//                      triangulated by our triangulator and by the GLU
//                      tessellator (loaded at run time, so that only this
//                      program needs it).
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include <GL/glu.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include "bench/support/BenchSupport.h"
#include "workpiece/WoodData.h"
#include "workpiece/WoodInputData.h"
#include "workpiece/support/TexToMesh.h"
#include "workpiece/support/TexToMeshBuilder.h"

// Heap allocations, counted while counting is on. The replacements pair
// malloc with free themselves; GCC, seeing them inlined into new and delete
// expressions, takes that pairing for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Switched on just around the calls being measured, so that setting up and storing results is not
// counted. Both variables are plain, not atomic, so the count holds for work done on one thread.
bool countAllocations = false;
std::uint64_t allocationCount = 0;
}  // namespace

// Replaces the allocator for the whole program, so allocations inside the workpiece code and the
// triangulator are seen too. malloc may return null for size 0, while new has to return a real
// pointer, hence the 1.
void* operator new(std::size_t size) {
  if (countAllocations) ++allocationCount;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Goes through the single form, so an array counts once. Over-aligned types use other forms of
// new, which are not replaced and not counted.
void* operator new[](std::size_t size) { return operator new(size); }
// All four forms of delete must free with free, because the memory came from malloc; the compiler
// may pick the sized or the unsized form.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Bounds;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

constexpr int kGrid = WoodData::CoverResolution;
constexpr int kRadius = 24;
constexpr int kStep = 8;
constexpr int kRowSpacing = 40;
// The cover fills y 0.5 to 0.6 and the bottom y 0 to 0.5, so the cover lies directly on the
// bottom.
const Bounds kCoverBox(Vector3(0, 0.55f, 0), Vector3(6, 0.1f, 6));
const Bounds kBottomBox(Vector3(0, 0.25f, 0), Vector3(6, 0.5f, 6));

// Maps the middle of a cell to -1..1. The half cell keeps the grid symmetric: on 512 cells, cell 0
// gives about -0.998 and cell 511 about 0.998.
Vector2 Centered(int x, int y) {
  return {(static_cast<float>(x) + 0.5f) / kGrid * 2 - 1, (static_cast<float>(y) + 0.5f) / kGrid * 2 - 1};
}

// Built on the first call and shared by all benchmarks after that, so each of them works on the
// same wood.
const WoodInputData& Wood() {
  static const WoodInputData wood = [] {
    WoodInputData w;
    w.width = kGrid;
    w.height = kGrid;
    w.inArea.Reset(kGrid, kGrid);
    // Comparing fourth powers saves taking a root for each cell. The shape reaches 0.87 along the
    // axes and about 0.73 in both x and y on the diagonal, fuller than a circle but with rounded
    // corners.
    const float r4 = std::pow(0.87f, 4.0f);
    for (int x = 0; x < kGrid; ++x) {
      for (int y = 0; y < kGrid; ++y) {
        const Vector2 p = Centered(x, y);
        w.inArea.Set(x, y, std::pow(std::abs(p.x), 4.0f) + std::pow(std::abs(p.y), 4.0f) <= r4);
      }
    }
    return w;
  }();
  return wood;
}

// An ellipse with half axes 0.6 and 0.45, about 21 % of the grid. It lies wholly inside the wood,
// which reaches 0.87 along both axes.
const Support::BoolGrid& Product() {
  static const Support::BoolGrid product = [] {
    Support::BoolGrid p(kGrid, kGrid);
    for (int x = 0; x < kGrid; ++x) {
      for (int y = 0; y < kGrid; ++y) {
        const Vector2 c = Centered(x, y);
        const float e = (c.x / 0.6f) * (c.x / 0.6f) + (c.y / 0.45f) * (c.y / 0.45f);
        p.Set(x, y, e <= 1.0f);
      }
    }
    return p;
  }();
  return product;
}

// Reported as a counter beside the timings, so a change to the shape shows up with the numbers it
// affects.
double WoodCoverage() {
  int inside = 0;
  for (int x = 0; x < kGrid; ++x) {
    for (int y = 0; y < kGrid; ++y) inside += Wood().inArea(x, y) ? 1 : 0;
  }
  return static_cast<double>(inside) / (kGrid * kGrid);
}

// Rows 40 cells apart, back and forth, every centre on the wood.
std::vector<Vector2Int> StrokePath() {
  std::vector<Vector2Int> path;
  bool forward = true;
  // Rows run from y 24 to 504. The first and the last lie beyond 0.87 and add no point, which
  // leaves 11 rows from 64 to 464. A disc is 48 cells across and rows are 40 apart, so
  // neighbouring rows overlap by 8.
  for (int y = kRadius; y < kGrid; y += kRowSpacing) {
    for (int i = 0; i <= kGrid / kStep; ++i) {
      const int x = forward ? i * kStep : kGrid - 1 - i * kStep;
      // The last i steps one past the edge, to 512 going forward or -1 going back, so the range
      // has to be tested before the grid is read.
      if (x >= 0 && x < kGrid && Wood().inArea(x, y)) path.push_back({x, y});
    }
    forward = !forward;
  }
  return path;
}

// Wood ready for a first stroke, with the cover and the first bottom step already built.
// BM_CarveStroke calls it off the clock; BM_WoodDataSetup times exactly this.
std::unique_ptr<WoodData> FreshWood() {
  auto data = std::make_unique<WoodData>(Wood(), Product());
  data->UpdateCoverMesh(kCoverBox);
  data->bottomData.CreateMeshStep1(kBottomBox);
  return data;
}

// Rebuilds the given blocks a second time, as they are: the sizes were all
// met a moment ago, so whatever this allocates is what the steady state
// allocates. The triangulator's own share is measured apart on the same
// regions, so the rest is the share of the workpiece code.
struct RebuildAllocations {
  std::uint64_t total = 0;
  std::uint64_t triangulator = 0;
};

RebuildAllocations RebuildAgain(WoodData& data, const std::vector<std::pair<int, int>>& blocks,
                                Support::TexMeshData& regions, Support::TexToMeshBuilder::Workspace& workspace) {
  RebuildAllocations result;
  // Nothing was carved since the last update, so the blocks are marked by hand to make
  // UpdateCoverMesh build them again.
  for (const auto& [bx, by] : blocks) data.coverSpatials[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)].dirty = true;
  allocationCount = 0;
  countAllocations = true;
  data.UpdateCoverMesh(kCoverBox);
  countAllocations = false;
  result.total = allocationCount;
  for (const auto& [bx, by] : blocks) {
    // Finding the regions is left out of the count; just BuildRaw is counted below. The regions
    // and the workspace belong to the caller and are passed in again for each stroke, so storage
    // they hold on to can be reused.
    Support::TexToMesh::CreateTexMeshData(data.coverSpatials[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)].carved, regions);
    for (const auto& region : regions.regions) {
      // Counted per region and summed, because counting is off between regions.
      allocationCount = 0;
      countAllocations = true;
      Support::TexToMeshBuilder::BuildRaw(region, workspace);
      countAllocations = false;
      result.triangulator += allocationCount;
    }
  }
  return result;
}

void BM_CarveStroke(benchmark::State& state) {
  const std::vector<Vector2Int> path = StrokePath();
  std::unique_ptr<WoodData> data = FreshWood();
  std::vector<double> micros;
  std::vector<double> firstAllocations;
  std::vector<double> steadyTotal;
  std::vector<double> steadyTriangulator;
  // Room for 65536 results against 3000 strokes, so storing a result never reallocates while the
  // benchmark's clock is running.
  micros.reserve(1 << 16);
  firstAllocations.reserve(1 << 16);
  steadyTotal.reserve(1 << 16);
  steadyTriangulator.reserve(1 << 16);
  std::vector<std::pair<int, int>> dirtyBlocks;
  dirtyBlocks.reserve(64);
  Support::TexMeshData regions;
  Support::TexToMeshBuilder::Workspace workspace;
  std::size_t next = 0;
  double dirtyCount = 0;
  for (auto _ : state) {
    // A finished pass would carve wood that is already gone, so the path starts again on new wood.
    // A pass has at most 13 x 65 = 845 strokes, so 3000 iterations need this more than three
    // times. The rebuild is kept off the clock.
    if (next == path.size()) {
      state.PauseTiming();
      data = FreshWood();
      next = 0;
      state.ResumeTiming();
    }
    const Vector2Int c = path[next++];
    allocationCount = 0;
    countAllocations = true;
    // Each stroke is timed separately, since the benchmark's own clock yields only an average and
    // the percentiles need single values. Pausing and resuming also stay outside this interval.
    const auto start = std::chrono::steady_clock::now();
    const bool changed = data->DoCarveAtPixel(c.x, c.y, kRadius);
    data->UpdateCoverMesh(kCoverBox);
    const auto end = std::chrono::steady_clock::now();
    countAllocations = false;
    // Keeps the compiler from treating the result of the carving as unused.
    benchmark::DoNotOptimize(changed);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    firstAllocations.push_back(static_cast<double>(allocationCount));

    // From here to ResumeTiming is bookkeeping. It must come after the stroke's allocation count
    // has been stored, because RebuildAgain resets the counter.
    state.PauseTiming();
    dirtyBlocks.clear();
    for (int bx = 0; bx < 8; ++bx) {
      for (int by = 0; by < 8; ++by) {
        const WoodData::CoverSpatial& block = data->coverSpatials[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)];
        // The update has already run, so the blocks are found again from the stroke's disc. A
        // block that the disc reaches counts even if its cells there were carved before.
        if (block.Overlap(c.x, c.y, kRadius)) dirtyBlocks.push_back({bx, by});
      }
    }
    dirtyCount += static_cast<double>(dirtyBlocks.size());
    const RebuildAllocations again = RebuildAgain(*data, dirtyBlocks, regions, workspace);
    steadyTotal.push_back(static_cast<double>(again.total));
    steadyTriangulator.push_back(static_cast<double>(again.triangulator));
    state.ResumeTiming();
  }
  std::vector<double> steadyOwn(steadyTotal.size());
  // The lists grow together, so entry i of both belongs to the same stroke. The maximum is then
  // taken over the differences; subtracting one maximum from the other could mix two strokes.
  for (std::size_t i = 0; i < steadyTotal.size(); ++i) steadyOwn[i] = steadyTotal[i] - steadyTriangulator[i];
  state.counters["median_us"] = bench::Percentile(micros, 0.5);
  state.counters["p90_us"] = bench::Percentile(micros, 0.9);
  state.counters["max_us"] = bench::Percentile(micros, 1.0);
  state.counters["blocks_reached"] = dirtyCount / static_cast<double>(micros.size());
  state.counters["allocs_stroke_median"] = bench::Percentile(firstAllocations, 0.5);
  state.counters["allocs_steady_median"] = bench::Percentile(steadyTotal, 0.5);
  state.counters["allocs_steady_triangulator_median"] = bench::Percentile(steadyTriangulator, 0.5);
  state.counters["allocs_steady_own_max"] = bench::Percentile(steadyOwn, 1.0);
  state.counters["strokes_per_pass"] = static_cast<double>(path.size());
  state.counters["wood_coverage"] = WoodCoverage();
}
// A fixed number of iterations gives the percentiles the same number of samples in each run.
BENCHMARK(BM_CarveStroke)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Each iteration also destroys its wood before the next one starts, so the time covers building
// and freeing.
void BM_WoodDataSetup(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<WoodData> data = FreshWood();
    benchmark::DoNotOptimize(data.get());
  }
}
BENCHMARK(BM_WoodDataSetup)->Unit(benchmark::kMillisecond);

void BM_SwitchToCut(benchmark::State& state) {
  std::unique_ptr<WoodData> data = FreshWood();
  std::optional<std::vector<Vector3>> guide;
  // The same uncarved wood and the same guide are used in each iteration, so after the first the
  // step runs over its own earlier results.
  for (auto _ : state) {
    data->bottomData.CreateMeshStep2(kBottomBox, guide);
    benchmark::DoNotOptimize(guide);
  }
  state.counters["guide_points"] = guide ? static_cast<double>(guide->size()) : 0.0;
  state.counters["waste_vertices"] = data->bottomData.outsideMesh->vertexCount();
}
BENCHMARK(BM_SwitchToCut)->Unit(benchmark::kMillisecond);

// The polygons of every dirty block's regions over one carving pass, as the
// stroke hands them to the triangulator; only those it accepts are kept, so
// that both triangulators do the same work.
struct Contours {
  std::vector<platform::TriangulatorPolygon> polygons;
  int refused = 0;
  double points = 0;
};

// Runs a whole carving pass on its first call and keeps the result for both triangulators. The
// benchmarks call it before their timed loops, so the pass does not enter the times.
const Contours& BlockContours() {
  static const Contours contours = [] {
    Contours result;
    std::unique_ptr<WoodData> data = FreshWood();
    Support::TexMeshData regions;
    Support::TexToMeshBuilder::Workspace workspace;
    for (const Vector2Int c : StrokePath()) {
      data->DoCarveAtPixel(c.x, c.y, kRadius);
      for (const auto& column : data->coverSpatials) {
        for (const WoodData::CoverSpatial& block : column) {
          // The flags are read between the carving and the update at the end of the loop, while
          // they still show which blocks this stroke touched.
          if (!block.dirty) continue;
          Support::TexToMesh::CreateTexMeshData(block.carved, regions);
          for (const auto& region : regions.regions) {
            if (Support::TexToMeshBuilder::BuildRaw(region, workspace) == nullptr) {
              ++result.refused;
              continue;
            }
            // A copy, because the next BuildRaw writes into the same workspace.
            result.polygons.push_back(workspace.polygon);
            result.points += static_cast<double>(workspace.polygon.Points().size());
          }
        }
      }
      data->UpdateCoverMesh(kCoverBox);
    }
    return result;
  }();
  return contours;
}

void BM_Triangulate(benchmark::State& state) {
  const Contours& contours = BlockContours();
  auto triangulator = platform::CreateConstrainedDelaunayTriangulator();
  platform::Triangulation out;
  // One pass off the clock lets the triangulator and the output meet all the sizes first, so the
  // count below shows what a warmed-up run allocates.
  for (const auto& polygon : contours.polygons) triangulator->Triangulate(polygon, out);
  std::uint64_t triangles = 0;
  allocationCount = 0;
  countAllocations = true;
  for (auto _ : state) {
    for (const auto& polygon : contours.polygons) {
      triangulator->Triangulate(polygon, out);
      triangles += out.triangles.size();
    }
  }
  // Has to be off before the counters are set, since adding them allocates as well.
  countAllocations = false;
  // Total calls: each iteration goes through all polygons once. The sums over the whole run are
  // divided by this to give values per polygon.
  const double calls = static_cast<double>(state.iterations()) * static_cast<double>(contours.polygons.size());
  state.counters["polygons"] = static_cast<double>(contours.polygons.size());
  state.counters["refused"] = contours.refused;
  state.counters["points_per_polygon"] = contours.points / static_cast<double>(contours.polygons.size());
  state.counters["triangles_per_polygon"] = static_cast<double>(triangles) / calls;
  state.counters["allocs_per_polygon"] = static_cast<double>(allocationCount) / calls;
}
BENCHMARK(BM_Triangulate)->Unit(benchmark::kMillisecond);

// The GLU tessellator, looked up at run time.
struct Glu {
  // decltype takes only the function's type from the header and never refers to the function
  // itself, so the program does not have to link against GLU.
  decltype(&gluNewTess) newTess = nullptr;
  decltype(&gluDeleteTess) deleteTess = nullptr;
  decltype(&gluTessCallback) callback = nullptr;
  decltype(&gluTessProperty) property = nullptr;
  decltype(&gluTessNormal) normal = nullptr;
  decltype(&gluTessBeginPolygon) beginPolygon = nullptr;
  decltype(&gluTessBeginContour) beginContour = nullptr;
  decltype(&gluTessVertex) vertex = nullptr;
  decltype(&gluTessEndContour) endContour = nullptr;
  decltype(&gluTessEndPolygon) endPolygon = nullptr;
  bool ok = false;
};

const Glu& LoadGlu() {
  static const Glu glu = [] {
    Glu g;
    // The handle is not closed, as the function pointers stay in use until the program ends.
    // Without the library, ok stays false and the pointers stay null.
    void* lib = dlopen("libGLU.so.1", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) return g;
    // The type to cast to comes from the member passed in, so one helper serves all ten functions.
    const auto get = [lib](auto& fn, const char* name) { fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name)); return fn != nullptr; };
    // Stops at the first name not found, so the pointers may be used only when ok is true.
    g.ok = get(g.newTess, "gluNewTess") && get(g.deleteTess, "gluDeleteTess") && get(g.callback, "gluTessCallback") &&
           get(g.property, "gluTessProperty") && get(g.normal, "gluTessNormal") &&
           get(g.beginPolygon, "gluTessBeginPolygon") && get(g.beginContour, "gluTessBeginContour") &&
           get(g.vertex, "gluTessVertex") && get(g.endContour, "gluTessEndContour") &&
           get(g.endPolygon, "gluTessEndPolygon");
    return g;
  }();
  return glu;
}

struct GluOutput {
  // Vertices of the batch in progress; OnEnd turns them into triangles and sets this back to 0.
  std::uint64_t vertices = 0;
  // GLU keeps the pointers it gets to these points. A deque leaves its elements in place when it
  // grows at the end, where a vector would move them and leave GLU with stale pointers.
  std::deque<std::array<GLdouble, 3>> extra;  // vertices made where contours cross
  std::uint64_t triangles = 0;
};

void GLAPIENTRY OnVertex(void*, void* data) { ++static_cast<GluOutput*>(data)->vertices; }
void GLAPIENTRY OnBegin(GLenum, void*) {}
// Dividing by three is right only for separate triangles, which the edge-flag callback ensures: 12
// vertices make 4 triangles, where a strip of 12 would make 10.
void GLAPIENTRY OnEnd(void* data) {
  auto* out = static_cast<GluOutput*>(data);
  out->triangles += out->vertices / 3;
  out->vertices = 0;
}
// With an edge-flag callback GLU hands out separate triangles only.
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}
// Called where contours cross and a new point is needed. Only its position is stored; the
// neighbouring vertices and their weights are not used.
void GLAPIENTRY OnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** outVertex, void* data) {
  auto* out = static_cast<GluOutput*>(data);
  out->extra.push_back({coords[0], coords[1], coords[2]});
  *outVertex = out->extra.back().data();
}
void GLAPIENTRY OnError(GLenum, void*) {}

void BM_TriangulateGLU(benchmark::State& state) {
  const Glu& glu = LoadGlu();
  // Reports this benchmark as failed and lets the others run.
  if (!glu.ok) {
    state.SkipWithError("libGLU.so.1 could not be loaded");
    return;
  }
  const Contours& contours = BlockContours();
  // GLU reads the coordinates through the pointers it is given, so they
  // must outlive each polygon.
  std::vector<std::vector<std::array<GLdouble, 3>>> coords;
  // coords[i][k] is point k of polygon i, in the order of Points(), so the contours' index ranges
  // fit both. Converting here keeps that work out of the timed loop.
  for (const auto& polygon : contours.polygons) {
    std::vector<std::array<GLdouble, 3>> points;
    for (const auto& p : polygon.Points()) points.push_back({p.x, p.y, 0});
    coords.push_back(std::move(points));
  }
  GLUtesselator* tess = glu.newTess();
  // The _DATA forms pass along the pointer given to beginPolygon, which is how the callbacks reach
  // out without a global.
  glu.callback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
  glu.callback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
  glu.callback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&OnEnd));
  glu.callback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
  glu.callback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
  glu.callback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));
  // Whatever lies inside an odd number of contours is filled, so a contour within another becomes
  // a hole whichever way it runs.
  glu.property(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  // The points all have z 0, so the normal is known; giving it saves GLU from working it out for
  // each polygon.
  glu.normal(tess, 0, 0, 1);
  GluOutput out;
  for (auto _ : state) {
    for (std::size_t i = 0; i < contours.polygons.size(); ++i) {
      const platform::TriangulatorPolygon& polygon = contours.polygons[i];
      glu.beginPolygon(tess, &out);
      for (const auto& contour : polygon.Contours()) {
        glu.beginContour(tess);
        for (std::size_t k = contour.begin; k < contour.end; ++k) {
          // The index is passed as the vertex's data, but OnVertex only counts and never looks at
          // it.
          glu.vertex(tess, coords[i][k].data(), reinterpret_cast<void*>(static_cast<std::intptr_t>(k)));
        }
        glu.endContour(tess);
      }
      glu.endPolygon(tess);
      // Only after endPolygon, since GLU may use the added points until then.
      out.extra.clear();
    }
  }
  glu.deleteTess(tess);
  // Counted as in BM_Triangulate, so the triangles per polygon of the two can be compared
  // directly.
  const double calls = static_cast<double>(state.iterations()) * static_cast<double>(contours.polygons.size());
  state.counters["polygons"] = static_cast<double>(contours.polygons.size());
  state.counters["triangles_per_polygon"] = static_cast<double>(out.triangles) / calls;
}
BENCHMARK(BM_TriangulateGLU)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
