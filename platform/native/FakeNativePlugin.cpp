/*
 * Records native calls and answers them from a table that the test fills, keyed by class and
 * method. Recording and answering are independent: clearing one leaves the other alone.
 */
#include "platform/native/FakeNativePlugin.h"

#include <algorithm>

namespace platform {

NativeResult FakeNativePlugin::CallStatic(std::string_view className, std::string_view method,
                                          std::span<const NativeValue> args) {
  // The span is only borrowed, so names and arguments are copied. Calls that will fail are
  // recorded as well.
  calls_.push_back({std::string(className), std::string(method), {args.begin(), args.end()}});
  // A lookup with find adds no entry for an unscripted method.
  const auto it = answers_.find(Key(className, method));
  return it == answers_.end() ? NativeResult{} : it->second;
}

void FakeNativePlugin::SetAnswer(std::string_view className, std::string_view method, NativeValue value) {
  // Assignment replaces an earlier answer or failure for the same method; the last one set wins.
  answers_[Key(className, method)] = NativeResult::Of(std::move(value));
}

void FakeNativePlugin::SetFailure(std::string_view className, std::string_view method, std::string error) {
  answers_[Key(className, method)] = NativeResult::Failure(std::move(error));
}

std::vector<FakeNativePlugin::Call> FakeNativePlugin::CallsTo(std::string_view className,
                                                              std::string_view method) const {
  std::vector<Call> found;
  for (const Call& call : calls_)
    if (call.className == className && call.method == method) found.push_back(call);
  return found;
}

std::size_t FakeNativePlugin::CountOf(std::string_view className, std::string_view method) const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& call) {
    return call.className == className && call.method == method;
  }));
}

void FakeNativePlugin::PressDialogButton(int button) const {
  // Button 2 sends "dialog:2", whether or not an alert was requested before.
  SendNativeMessage({"Bootstrap", "OnNativeMessage", "dialog:" + std::to_string(button)});
}

}  // namespace platform
