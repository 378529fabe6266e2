/*
 * Prints an integer box as its stored position and size, so a negative size appears as it is.
 */
#include "engine/math/BoundsInt.h"

#include <ostream>

#include "engine/math/detail/Format.h"

namespace engine {

std::ostream& operator<<(std::ostream& os, const BoundsInt& b) {
  os << "position ";
  detail::WriteComponents(os, {b.position.x, b.position.y, b.position.z});
  os << " size ";
  detail::WriteComponents(os, {b.size.x, b.size.y, b.size.z});
  return os;
}

}  // namespace engine
