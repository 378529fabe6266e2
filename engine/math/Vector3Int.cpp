/*
 * Prints a Vector3Int as its three components through the shared WriteComponents formatter.
 */
#include "engine/math/Vector3Int.h"

#include <ostream>

#include "engine/math/detail/Format.h"

namespace engine {

std::ostream& operator<<(std::ostream& os, Vector3Int v) {
  detail::WriteComponents(os, {v.x, v.y, v.z});
  return os;
}

}  // namespace engine
