/*
 * Logs reads of an empty list by operation name, so the header's templates need not include the
 * debug log.
 */
#include "foundation/utils/ArrayExtensions.h"

#include <string>

#include "engine/core/Debug.h"

namespace TarsinExtra::ArrayExtensions::detail {

void ReportEmptyList(const char* operation) {
  engine::Debug::LogError(std::string("ArrayExtensions::") + operation + ": the list is empty; returning the default");
}

}  // namespace TarsinExtra::ArrayExtensions::detail
