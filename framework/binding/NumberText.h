#pragma once
// Numbers read from texts the way bound values are read: in the C locale,
// blanks allowed around the number and one optional sign in front, nothing
// else (no group separators, no trailing text).

#include <cstdint>
#include <optional>
#include <string_view>

namespace NumberText {

std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace NumberText
