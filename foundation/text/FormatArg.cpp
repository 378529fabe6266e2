/*
 * Converts seconds to ticks, so 1.5 gives 15,000,000; SaturatingToLong handles the limits.
 */
#include "foundation/text/FormatArg.h"

#include "engine/math/Mathf.h"

namespace TarsinExtra {

TimeSpanArg TimeSpanArg::FromSeconds(double seconds) {
  return {engine::Mathf::SaturatingToLong(seconds * static_cast<double>(TicksPerSecond))};
}

}  // namespace TarsinExtra
