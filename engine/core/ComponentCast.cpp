/*
 * Numbers component classes from one map behind a lock.
 */
#include "engine/core/ComponentCast.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine::component_cast {

int ClassNumber(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, int> numbers;
  const std::lock_guard<std::mutex> lock(mutex);
  // The size is read before inserting, so classes get 0, 1, 2; a known class keeps its number.
  const auto [it, added] = numbers.try_emplace(std::type_index(type), static_cast<int>(numbers.size()));
  return it->second;
}

}  // namespace engine::component_cast
