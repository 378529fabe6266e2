#include "platform/remoteconfig/RemoteConfigService.h"

#include <array>
#include <charconv>

#include "platform/remoteconfig/DesktopRemoteConfig.h"

namespace platform {

namespace {

RemoteConfigService* installed = nullptr;

RemoteConfigService& PrivateStandIn() {
  static DesktopRemoteConfig standIn;
  return standIn;
}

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
    std::string operator()(double number) const { return NumberText(number); }
  };
  return std::visit(Visitor{}, value);
}

RemoteConfigService::~RemoteConfigService() {
  if (installed == this) installed = nullptr;
}

RemoteConfigService& RemoteConfigService::Current() { return installed ? *installed : PrivateStandIn(); }

void RemoteConfigService::Install(RemoteConfigService* service) { installed = service; }

bool RemoteConfigService::IsInstalled(const RemoteConfigService* service) {
  return service && installed == service;
}

}  // namespace platform
