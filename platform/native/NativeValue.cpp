/*
 * Turns a plugin value into a log text by visiting the variant, with one overload per alternative.
 */
#include "platform/native/NativeValue.h"

namespace platform {

std::string NativeValueText(const NativeValue& value) {
  struct Text {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int32_t i) const { return std::to_string(i); }
    // The suffix keeps the widths apart: a 64-bit 42 reads 42L.
    std::string operator()(std::int64_t l) const { return std::to_string(l) + "L"; }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
  };
  return std::visit(Text{}, value);
}

}  // namespace platform
