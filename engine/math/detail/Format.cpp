/*
 * Writes float and int lists through one shared template; std::to_chars ignores the stream's
 * locale and number formatting.
 */
#include "engine/math/detail/Format.h"

#include <charconv>
#include <ostream>
#include <string_view>

namespace engine::detail {
namespace {

template <typename T>
void Write(std::ostream& os, std::initializer_list<T> values) {
  os << '(';
  bool first = true;
  for (T value : values) {
    if (!first) os << ", ";
    first = false;
    // Room enough for the longest shortest-form float or int text.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars adds no terminator, so the length comes from result.ptr.
    os << std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
  }
  os << ')';
}

}  // namespace

void WriteComponents(std::ostream& os, std::initializer_list<float> values) { Write(os, values); }
void WriteComponents(std::ostream& os, std::initializer_list<int> values) { Write(os, values); }

}  // namespace engine::detail
