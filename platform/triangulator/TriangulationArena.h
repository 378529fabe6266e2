#pragma once
// Memory for the triangulation of one polygon at a time. The workpiece
// triangulates small regions on every carve stroke; CGAL's triangulation
// allocates its vertices and faces in blocks and frees them all when it is
// cleared, so a fresh triangulation per polygon paid a few dozen heap calls
// each time. The arena hands out memory by bumping a pointer, frees nothing
// one by one and is rewound whole when the polygon is done: once it has grown
// to the largest polygon met, triangulating allocates nothing.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform {

class TriangulationArena {
 public:
  TriangulationArena() = default;
  TriangulationArena(const TriangulationArena&) = delete;
  TriangulationArena& operator=(const TriangulationArena&) = delete;

  // `bytes` aligned to `alignment` (a power of two, at most that of new);
  // valid until Release.
  void* Allocate(std::size_t bytes, std::size_t alignment);
  // Forgets every allocation at once and keeps the memory. Memory spread
  // over several chunks is gathered into one, so that the next polygon of
  // that size finds it in one piece.
  void Release();
  bool Owns(const void* p) const;
  // Bytes held, used or not.
  std::size_t Capacity() const;

 private:
  struct Chunk {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
  };
  void* TryAllocate(std::size_t bytes, std::size_t alignment);

  std::vector<Chunk> chunks_;
  std::size_t current_ = 0;  // the chunk being filled
  std::size_t used_ = 0;     // bytes used in it
};

// Makes an arena the one that ArenaAllocator draws from on this thread, for
// the scope's lifetime, then rewinds it. Whatever allocated from the arena
// must be gone before the scope ends: declare it after the scope.
class ArenaScope {
 public:
  explicit ArenaScope(TriangulationArena& arena);
  ~ArenaScope();
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;

  // The arena of the innermost scope on this thread, or null.
  static TriangulationArena* Current();

 private:
  TriangulationArena& arena_;
  TriangulationArena* previous_;
};

// An allocator for CGAL's containers. The vertices and faces of a
// triangulation (the types that name their Triangulation_data_structure)
// come from the current arena when there is one; everything else, and
// everything outside a scope, from the heap.
template <class T>
class ArenaAllocator {
 public:
  using value_type = T;

  ArenaAllocator() noexcept = default;
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& /*other*/) noexcept {}

  T* allocate(std::size_t n) {
    if constexpr (kFromArena) {
      if (TriangulationArena* arena = ArenaScope::Current()) {
        return static_cast<T*>(arena->Allocate(n * sizeof(T), alignof(T)));
      }
    }
    return std::allocator<T>().allocate(n);
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if constexpr (kFromArena) {
      const TriangulationArena* arena = ArenaScope::Current();
      if (arena != nullptr && arena->Owns(p)) return;  // given back with the whole arena
    }
    std::allocator<T>().deallocate(p, n);
  }

  friend bool operator==(const ArenaAllocator& /*a*/, const ArenaAllocator& /*b*/) noexcept { return true; }

 private:
  static constexpr bool kFromArena = requires { typename T::Triangulation_data_structure; };
};

}  // namespace platform
