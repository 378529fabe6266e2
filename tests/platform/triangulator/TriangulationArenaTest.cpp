// The triangulator's arena: aligned bump allocation, rewinding that keeps
// the memory, growth past one chunk, and the allocator that uses it only
// for the triangulation's own elements and only inside a scope.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/triangulator/TriangulationArena.h"

namespace {

using platform::ArenaAllocator;
using platform::ArenaScope;
using platform::TriangulationArena;

bool Aligned(const void* p, std::size_t alignment) { return reinterpret_cast<std::uintptr_t>(p) % alignment == 0; }

// Stands for a triangulation's vertex or face: it names its data structure.
struct Element {
  using Triangulation_data_structure = int;
  double x = 0;
  double y = 0;
};

TEST(TriangulationArenaTest, AllocationsAreAlignedAndApart) {
  TriangulationArena arena;
  std::byte* previousEnd = nullptr;
  for (const auto& [bytes, alignment] : {std::pair<std::size_t, std::size_t>{1, 1}, {3, 8}, {5, 16}, {24, 8}, {1, 4}}) {
    auto* p = static_cast<std::byte*>(arena.Allocate(bytes, alignment));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Aligned(p, alignment)) << bytes << " bytes aligned to " << alignment;
    EXPECT_TRUE(arena.Owns(p));
    EXPECT_TRUE(arena.Owns(p + bytes - 1));
    if (previousEnd != nullptr) {
      EXPECT_GE(p, previousEnd) << "overlaps the allocation before";
    }
    previousEnd = p + bytes;
  }
  int outside = 0;
  EXPECT_FALSE(arena.Owns(&outside));
}

TEST(TriangulationArenaTest, ReleaseRewindsAndKeepsTheMemory) {
  TriangulationArena arena;
  void* first = arena.Allocate(100, 8);
  arena.Allocate(200, 8);
  const std::size_t capacity = arena.Capacity();
  arena.Release();
  EXPECT_EQ(arena.Allocate(100, 8), first);
  EXPECT_EQ(arena.Capacity(), capacity);
}

// A polygon larger than the first chunk spills into more; after Release the
// arena holds them as one, and the same polygon again needs nothing new.
TEST(TriangulationArenaTest, GrowsPastOneChunkAndGathersItOnRelease) {
  TriangulationArena arena;
  std::vector<std::byte*> blocks;
  for (int i = 0; i < 64; ++i) {
    auto* p = static_cast<std::byte*>(arena.Allocate(16 << 10, 16));
    for (const std::byte* q : blocks) EXPECT_FALSE(p < q + (16 << 10) && q < p + (16 << 10)) << "blocks overlap";
    blocks.push_back(p);
  }
  for (const std::byte* p : blocks) EXPECT_TRUE(arena.Owns(p));
  const std::size_t capacity = arena.Capacity();
  EXPECT_GE(capacity, std::size_t{64} * (16 << 10));
  arena.Release();
  EXPECT_EQ(arena.Capacity(), capacity);
  for (int i = 0; i < 64; ++i) arena.Allocate(16 << 10, 16);
  EXPECT_EQ(arena.Capacity(), capacity);
  // One allocation larger than everything held.
  void* big = arena.Allocate(4 * capacity, 16);
  EXPECT_TRUE(arena.Owns(big));
  EXPECT_GE(arena.Capacity(), 5 * capacity);
}

TEST(TriangulationArenaTest, AllocatorUsesTheArenaOnlyForElementsInsideAScope) {
  TriangulationArena arena;
  ArenaAllocator<Element> elements;
  ArenaAllocator<double> others;

  Element* heapElement = elements.allocate(4);  // no scope yet
  EXPECT_FALSE(arena.Owns(heapElement));
  {
    const ArenaScope scope(arena);
    EXPECT_EQ(ArenaScope::Current(), &arena);
    Element* inArena = elements.allocate(4);
    EXPECT_TRUE(arena.Owns(inArena));
    EXPECT_TRUE(Aligned(inArena, alignof(Element)));
    elements.deallocate(inArena, 4);  // nothing to do: goes with the arena
    double* heapDouble = others.allocate(2);
    EXPECT_FALSE(arena.Owns(heapDouble));
    others.deallocate(heapDouble, 2);
    {
      TriangulationArena inner;
      const ArenaScope innerScope(inner);
      EXPECT_EQ(ArenaScope::Current(), &inner);
    }
    EXPECT_EQ(ArenaScope::Current(), &arena);
    // Memory from the heap given back inside a scope still goes to the heap
    // (the sanitizer build would report a leak otherwise).
    elements.deallocate(heapElement, 4);
  }
  EXPECT_EQ(ArenaScope::Current(), nullptr);
}

}  // namespace
