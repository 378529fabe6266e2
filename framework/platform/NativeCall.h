#pragma once
// The app's side of one plugin call: a call on the current native plugin
// (platform/native) whose failure is passed on to the caller as an empty
// answer after one error line "<class>.<method>: <failure>", so no plugin
// failure ever escapes a frame. A result of another kind than expected is a
// failure too.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/NativePlugin.h"

namespace NativeCall {

// True when the call went through.
bool Run(std::string_view className, std::string_view method, std::initializer_list<platform::NativeValue> args = {});
std::optional<std::string> Text(std::string_view className, std::string_view method,
                                std::initializer_list<platform::NativeValue> args = {});
std::optional<std::int32_t> Int(std::string_view className, std::string_view method,
                                std::initializer_list<platform::NativeValue> args = {});
std::optional<bool> Bool(std::string_view className, std::string_view method,
                         std::initializer_list<platform::NativeValue> args = {});

// A text argument, or null for an absent one.
platform::NativeValue TextOrNull(const std::optional<std::string_view>& text);

}  // namespace NativeCall
