/*
 * Keeps the current service in one slot and turns defaults into the text form that lookups return.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include <array>
#include <charconv>

#include "platform/remoteconfig/DesktopRemoteConfig.h"
#include "platform/PortSlot.h"

namespace platform {

namespace {

// constinit requires constant initialization, so the slot is ready before dynamic initializers in
// other sources can use it.
constinit PortSlot<RemoteConfigService, DesktopRemoteConfig> slot;

template <class Number>
std::string NumberText(Number value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string RemoteValueText(const RemoteDefaultValue& value) {
  struct Visitor {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    std::string operator()(std::int64_t number) const { return NumberText(number); }
    // A whole double loses its point: 2.0 gives "2", while 1.5 gives "1.5".
    std::string operator()(double number) const { return NumberText(number); }
  };
  return std::visit(Visitor{}, value);
}

// The derived part is already destroyed here, so calls through Current must have stopped before
// destruction begins.
RemoteConfigService::~RemoteConfigService() { slot.Release(this); }

RemoteConfigService& RemoteConfigService::Current() { return slot.Current(); }

void RemoteConfigService::Install(RemoteConfigService* service) { slot.Install(service); }

bool RemoteConfigService::IsInstalled(const RemoteConfigService* service) { return slot.IsInstalled(service); }

}  // namespace platform
