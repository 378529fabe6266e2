#pragma once
// T: shortcuts for localised text in code. T::_("Time/Hour") is the text of
// the key in the current language, falling back to English; nothing when
// neither table has the key.

#include <optional>
#include <string>
#include <string_view>

#include "framework/binding/BindingValue.h"

class T {
 public:
  static std::optional<std::string> _(std::string_view key);
  // The English table's text, or nothing.
  static std::optional<std::string> _D(std::string_view key);
  // The English table's typed value, or nothing.
  static BindingValue D(std::string_view key);
};
