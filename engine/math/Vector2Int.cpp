/*
 * Prints a Vector2Int as its two components through the shared WriteComponents formatter.
 */
#include "engine/math/Vector2Int.h"

#include <ostream>

#include "engine/math/detail/Format.h"

namespace engine {

std::ostream& operator<<(std::ostream& os, Vector2Int v) {
  detail::WriteComponents(os, {v.x, v.y});
  return os;
}

}  // namespace engine
