/*
 * Logs each value that repeats an earlier one, whatever its field name: for A=x, B=y, C=x only C
 * is logged, and the scan goes on.
 */
#include "framework/parameters/Names.h"

#include <set>

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

namespace Vantle {

void Names::ValidateFields(std::span<const std::pair<std::string_view, std::string_view>> fields) {
  std::set<std::string_view> seen;
  for (const auto& [field, value] : fields) {
    if (!seen.insert(value).second)
      engine::Debug::LogError(TarsinExtra::TextFormat::Format("Duplicate value: field {0}, value {1}", field, value));
  }
}

}  // namespace Vantle
