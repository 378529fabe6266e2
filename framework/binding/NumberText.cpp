/*
 * One template serves all three parsers: Core trims the text, then from_chars must use up
 * everything that is left.
 */
#include "framework/binding/NumberText.h"

#include <charconv>

namespace NumberText {

namespace {

// The number's own characters, or empty when the sign is malformed.
std::string_view Core(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Blank text has to leave here, since substr throws when its start is npos.
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes a minus but no plus.
  if (text.front() == '+') {
    text.remove_prefix(1);
    // With the plus removed, "+-5" would otherwise be read as -5.
    if (!text.empty() && text.front() == '-') return {};
  }
  return text;
}

template <class N>
std::optional<N> Parse(std::string_view text) {
  text = Core(text);
  if (text.empty()) return std::nullopt;
  N value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An overflow sets error, and "12a" stops at the letter; both give nothing rather than a partial
  // number.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) { return Parse<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return Parse<std::int64_t>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

}  // namespace NumberText
