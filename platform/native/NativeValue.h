#pragma once
// The values that cross the native plugin's wire: the arguments of a static
// call and its result. The plugin speaks strings, 32- and 64-bit integers
// and bools; a null argument (an absent optional button text) and a call
// with no result are both the empty value.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

using NativeValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string>;

// A text for log lines and call records: "null", "true", "42", "\"text\"".
std::string NativeValueText(const NativeValue& value);

// The outcome of one plugin call: its result, or why it failed.
struct NativeResult {
  NativeValue value;
  std::string error;  // empty when the call succeeded

  bool ok() const { return error.empty(); }
  static NativeResult Of(NativeValue value) {
    NativeResult result;
    result.value = std::move(value);
    return result;
  }
  // Builds the answer in place (a moved variant of a string trips GCC's
  // maybe-uninitialized analysis in sanitizer builds).
  template <class T>
  requires(!std::is_same_v<std::decay_t<T>, NativeValue>) static NativeResult Of(T&& value) {
    NativeResult result;
    result.value.emplace<std::decay_t<T>>(std::forward<T>(value));
    return result;
  }
  static NativeResult Failure(std::string error) { return {std::monostate{}, std::move(error)}; }
};

}  // namespace platform
