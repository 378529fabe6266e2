#pragma once
// ComponentCast<T>(component): the component as a T (a T or a class derived
// from T, or a class that also derives from the interface T), else null: the
// answer of dynamic_cast, without its cost on every call.
//
// Each component class gets a dense number the first time an object takes a
// component of it (GameObject sets it on attach). Per queried type T a table
// indexed by that number remembers the answer of the one dynamic_cast made
// for that class: "no", "yes" (a plain static_cast then gives the pointer) or
// the offset from the Component part to the T part (interfaces, virtual
// bases). A class's layout is fixed, so the answer never changes; the tables
// are a memo of facts about types, shared by every engine. A component never
// attached (no number) and classes past the table's end take dynamic_cast.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"

namespace engine {
namespace component_cast {

// Room for this many component classes in each table.
inline constexpr int kMaxClasses = 2048;

// The dense number of a component class (thread-safe; at attach only).
int ClassNumber(const std::type_info& type);

// Table entries: 0 not asked yet, 1 not a T, 2 a T by static_cast,
// otherwise (offset << 2) | 3.
inline constexpr std::int32_t kUnknown = 0;
inline constexpr std::int32_t kNot = 1;
inline constexpr std::int32_t kStatic = 2;

template <class T>
std::atomic<std::int32_t>* Table() {
  static std::atomic<std::int32_t> table[kMaxClasses];
  return table;
}

template <class T>
constexpr bool kStaticDowncast = requires(Component* c) { static_cast<T*>(c); };

template <class T>
T* Learn(Component* c, std::atomic<std::int32_t>& entry) {
  T* t = dynamic_cast<T*>(c);
  std::int32_t value = kNot;
  if (t) {
    if constexpr (kStaticDowncast<T>) {
      value = kStatic;
    } else {
      const std::ptrdiff_t offset = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
      value = static_cast<std::int32_t>(offset * 4) | 3;
    }
  }
  entry.store(value, std::memory_order_relaxed);
  return t;
}

}  // namespace component_cast

template <class T>
T* ComponentCast(Component* c) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_base_of_v<Plain, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    const int number = c->classNumber();
    if (number < 0 || number >= component_cast::kMaxClasses) return dynamic_cast<T*>(c);
    std::atomic<std::int32_t>& entry = component_cast::Table<Plain>()[number];
    const std::int32_t value = entry.load(std::memory_order_relaxed);
    if (value == component_cast::kNot) return nullptr;
    if (value == component_cast::kUnknown) return component_cast::Learn<Plain>(c, entry);
    if constexpr (component_cast::kStaticDowncast<Plain>) {
      return static_cast<Plain*>(c);
    } else {
      return reinterpret_cast<Plain*>(reinterpret_cast<char*>(c) + (value >> 2));
    }
  }
}

template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
