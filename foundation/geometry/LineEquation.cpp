/*
 * Turns a known coordinate into the line parameter k and evaluates the line there, trying x, then
 * y, then z.
 */
#include "foundation/geometry/LineEquation.h"

#include <cmath>
#include <sstream>

#include "foundation/text/TextFormat.h"

namespace TarsinExtra {

namespace {

// Solves start + k * step = coordinate: start 1, step 2 and coordinate 5 give k = 2. A zero step
// divides to infinity or NaN, which the finite test turns into nothing, so EvaluateAt moves on to
// the next axis.
std::optional<float> Parameter(std::optional<float> coordinate, float start, float step) {
  if (!coordinate) return std::nullopt;
  const float k = (*coordinate - start) / step;
  if (!std::isfinite(k)) return std::nullopt;
  return k;
}

std::string Text(engine::Vector3 v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

std::optional<engine::Vector3> LineEquation::EvaluateAt(std::optional<float> x, std::optional<float> y,
                                                        std::optional<float> z) const {
  for (const std::optional<float> k : {Parameter(x, point.x, direction.x), Parameter(y, point.y, direction.y),
                                       Parameter(z, point.z, direction.z)}) {
    if (k) return Evaluate(*k);
  }
  return std::nullopt;
}

std::string LineEquation::ToString() const {
  return TextFormat::Format("l : {0} + k{1}", Text(point), Text(direction));
}

}  // namespace TarsinExtra
