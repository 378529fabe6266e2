/*
 * Prints the stored x, y, width and height, so a negative size stays visible.
 */
#include "engine/math/RectInt.h"

#include <ostream>

#include "engine/math/detail/Format.h"

namespace engine {

std::ostream& operator<<(std::ostream& os, const RectInt& r) {
  detail::WriteComponents(os, {r.x(), r.y(), r.width(), r.height()});
  return os;
}

}  // namespace engine
