#pragma once
// A native plugin for tests: it records every call with its arguments and
// answers with what the test scripted per class and method (an empty result
// when nothing was scripted). Answers that the real plugin sends later, such
// as a pressed alert button, are sent when the test says so.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/native/NativePlugin.h"

namespace platform {

class FakeNativePlugin final : public NativePlugin {
 public:
  struct Call {
    std::string className;
    std::string method;
    std::vector<NativeValue> args;
  };

  NativeResult CallStatic(std::string_view className, std::string_view method,
                          std::span<const NativeValue> args) override;

  // Every later call of this method answers value (or fails with error).
  void SetAnswer(std::string_view className, std::string_view method, NativeValue value);
  void SetFailure(std::string_view className, std::string_view method, std::string error);
  void ClearAnswers() { answers_.clear(); }

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> CallsTo(std::string_view className, std::string_view method) const;
  std::size_t CountOf(std::string_view className, std::string_view method) const;
  void ClearCalls() { calls_.clear(); }

  // What the plugin sends when the user presses an alert's button: the
  // message "OnNativeMessage" with "dialog:" and the button's number, to
  // the object "Bootstrap".
  void PressDialogButton(int button) const;

 private:
  using Key = std::pair<std::string, std::string>;
  std::map<Key, NativeResult> answers_;
  std::vector<Call> calls_;
};

}  // namespace platform
