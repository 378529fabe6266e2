#pragma once
// The values every remote-configuration service keeps: the app's defaults,
// a fetch waiting for activation and the active values. Thread-safe: a
// worker thread stages a fetch while the main thread reads.

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/remoteconfig/RemoteConfigService.h"

namespace platform {

// Fetched values as texts, in the service's order.
using RemoteValues = std::vector<std::pair<std::string, std::string>>;

class RemoteValueStore {
 public:
  void SetDefaults(RemoteDefaults defaults);
  RemoteDefaults Defaults() const;
  // Keeps a successful fetch aside until Activate (replacing one already waiting).
  void Stage(RemoteValues values);
  // The waiting fetch becomes the active values; false when none was waiting.
  bool Activate();
  std::vector<std::string> Keys() const;
  RemoteConfigValue Value(std::string_view key) const;

 private:
  mutable std::mutex mutex_;
  RemoteDefaults defaults_;
  RemoteValues staged_;
  bool hasStaged_ = false;
  RemoteValues active_;
};

}  // namespace platform
