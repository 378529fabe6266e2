/*
 * A bump allocator over a list of chunks, and the scope that makes it current for a thread.
 * Allocation moves forward through the chunks and adds one when none fits; Release rewinds to the
 * start. Scopes nest by remembering the arena they replaced.
 */
#include "platform/triangulator/TriangulationArena.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace platform {
namespace {

// The smallest chunk: enough for a polygon of a few hundred points.
constexpr std::size_t kFirstChunk = std::size_t{64} << 10;

// Set only for the length of an ArenaScope, so never seen by another call.
thread_local TriangulationArena* currentArena = nullptr;

}  // namespace

void* TriangulationArena::Allocate(std::size_t bytes, std::size_t alignment) {
  if (void* p = TryAllocate(bytes, alignment)) return p;
  // Each later chunk at least doubles what the arena holds.
  const std::size_t size = std::max({kFirstChunk, Capacity(), bytes + alignment});
  chunks_.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size});
  current_ = chunks_.size() - 1;
  used_ = 0;
  return TryAllocate(bytes, alignment);
}

void* TriangulationArena::TryAllocate(std::size_t bytes, std::size_t alignment) {
  for (; current_ < chunks_.size(); ++current_, used_ = 0) {
    const Chunk& chunk = chunks_[current_];
    const auto base = reinterpret_cast<std::uintptr_t>(chunk.bytes.get());
    // Rounds the address up, not the offset: 0x1003 at alignment 8 becomes 0x1008. A chunk passed
    // over stays unused until Release.
    const std::uintptr_t start = (base + used_ + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
    const std::size_t end = static_cast<std::size_t>(start - base) + bytes;
    if (end <= chunk.size) {
      used_ = end;
      return chunk.bytes.get() + (start - base);
    }
  }
  return nullptr;
}

void TriangulationArena::Release() {
  if (chunks_.size() > 1) {
    const std::size_t size = Capacity();
    // The old chunks go before the merged one is allocated, so both are not held at once.
    chunks_.clear();
    chunks_.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size});
  }
  current_ = 0;
  used_ = 0;
}

bool TriangulationArena::Owns(const void* p) const {
  // std::less orders pointers from unrelated blocks, which plain < does not promise; p may come
  // from the heap.
  const std::less<const void*> before;
  return std::any_of(chunks_.begin(), chunks_.end(), [&](const Chunk& chunk) {
    return !before(p, chunk.bytes.get()) && before(p, chunk.bytes.get() + chunk.size);
  });
}

std::size_t TriangulationArena::Capacity() const {
  std::size_t total = 0;
  for (const Chunk& chunk : chunks_) total += chunk.size;
  return total;
}

ArenaScope::ArenaScope(TriangulationArena& arena) : arena_(arena), previous_(currentArena) { currentArena = &arena; }

ArenaScope::~ArenaScope() {
  // The outer scope's arena becomes current again before this one is rewound.
  currentArena = previous_;
  arena_.Release();
}

TriangulationArena* ArenaScope::Current() { return currentArena; }

}  // namespace platform
