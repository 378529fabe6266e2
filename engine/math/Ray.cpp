/*
 * Writes 3D and 2D rays to a stream as labelled text, the origin first and then the direction.
 */
#include "engine/math/Ray.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Ray& r) {
  return os << "origin " << r.origin << " direction " << r.direction;
}

std::ostream& operator<<(std::ostream& os, const Ray2D& r) {
  return os << "origin " << r.origin << " direction " << r.direction;
}

}  // namespace engine
