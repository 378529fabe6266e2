/*
 * Wraps static calls on the current native plugin so that failures come back as empty optionals.
 * Each public call goes through Call, which logs a failed result; the typed ones add a check of
 * the answer's kind in Typed.
 */
#include "framework/platform/NativeCall.h"

#include <vector>

#include "engine/core/Debug.h"

namespace NativeCall {

namespace {

std::optional<platform::NativeValue> Call(std::string_view className, std::string_view method,
                                          std::initializer_list<platform::NativeValue> args) {
  const std::vector<platform::NativeValue> list(args);
  platform::NativeResult result = platform::NativePlugin::Current().CallStatic(className, method, list);
  if (!result.ok()) {
    engine::Debug::LogError(std::string(className) + "." + std::string(method) + ": " + result.error);
    return std::nullopt;
  }
  return std::move(result.value);
}

// An empty result can mean two things here: the call failed, which Call has already logged, or it
// answered with another kind of value, which is logged below. Either way one error line is
// written.
template <class T>
std::optional<T> Typed(std::string_view className, std::string_view method,
                       std::initializer_list<platform::NativeValue> args) {
  std::optional<platform::NativeValue> value = Call(className, method, args);
  if (!value) return std::nullopt;
  // The kind must match exactly and nothing is converted, so an answer of text "1" to an Int call
  // is an error, not 1.
  if (T* typed = std::get_if<T>(&*value)) return std::move(*typed);
  engine::Debug::LogError(std::string(className) + "." + std::string(method) + ": unexpected answer " +
                          platform::NativeValueText(*value));
  return std::nullopt;
}

}  // namespace

bool Run(std::string_view className, std::string_view method, std::initializer_list<platform::NativeValue> args) {
  // The answer's value and kind are ignored; a call that succeeds without returning anything still
  // counts as true.
  return Call(className, method, args).has_value();
}

std::optional<std::string> Text(std::string_view className, std::string_view method,
                                std::initializer_list<platform::NativeValue> args) {
  return Typed<std::string>(className, method, args);
}

std::optional<std::int32_t> Int(std::string_view className, std::string_view method,
                                std::initializer_list<platform::NativeValue> args) {
  return Typed<std::int32_t>(className, method, args);
}

std::optional<bool> Bool(std::string_view className, std::string_view method,
                         std::initializer_list<platform::NativeValue> args) {
  return Typed<bool>(className, method, args);
}

platform::NativeValue TextOrNull(const std::optional<std::string_view>& text) {
  // The empty alternative stands for null, which keeps an absent text apart from an empty one.
  if (!text) return std::monostate{};
  return std::string(*text);
}

}  // namespace NativeCall
