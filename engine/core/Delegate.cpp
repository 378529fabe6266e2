/*
 * Gives delegates a readable type name for log lines and a process-wide number that starts at 1,
 * since 0 marks a delegate without one.
 */
#include "engine/core/Delegate.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine::detail {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : type.name();
  std::free(name);
  return text;
}

std::uint64_t NextDelegateId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace engine::detail
