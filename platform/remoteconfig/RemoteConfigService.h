#pragma once
// Port of the remote-configuration service: the app hands it defaults,
// asks it to fetch the values set for this user, activates what was fetched
// and then reads keys and values by text.
//
// - Fetch's completion may arrive on any thread (the service's own worker
//   thread on the desktop and on phones); it must only set a flag or queue
//   work for the main thread.
// - Keys() lists only the keys of the activated fetch, in the service's
//   order, never the defaults: a failed or never-activated fetch lists none.
// - Value(key) is the activated value, else the default, else the empty
//   text; numbers and bools are given in their text form.
//
// Implementations: DesktopRemoteConfig, the stand-in that really fetches
// (from "remote_config.json" in the data folder, on a worker thread), and
// FakeRemoteConfig, values from a test map with failure options. One service
// is current at a time: the one installed, else a private desktop stand-in.
//
// The members of a service, and Current and Install, may be called from any
// thread.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A default the app hands over: a text, a bool or a number.
using RemoteDefaultValue = std::variant<std::string, bool, std::int64_t, double>;
// Defaults in the order the app lists them.
using RemoteDefaults = std::vector<std::pair<std::string, RemoteDefaultValue>>;

// Text form of a default: texts as they stand, bools "true"/"false",
// numbers in the C locale's shortest round-trip form.
std::string RemoteValueText(const RemoteDefaultValue& value);

struct RemoteConfigValue {
  enum class Source {
    Static,   // neither fetched nor defaulted: the empty text
    Default,  // from the defaults
    Remote,   // from the activated fetch
  };
  std::string text;
  Source source = Source::Static;
};

class RemoteConfigService {
 public:
  using FetchCompletion = std::function<void(bool success)>;

  virtual ~RemoteConfigService();

  // Replaces the defaults.
  virtual void SetDefaults(RemoteDefaults defaults) = 0;
  // Starts a fetch; completion(success) runs once, on any thread, maybe
  // before Fetch returns. A successful fetch is kept aside until Activate.
  virtual void Fetch(FetchCompletion completion) = 0;
  // Makes the last successful fetch the active values; false when no new
  // fetch was waiting.
  virtual bool Activate() = 0;
  virtual std::vector<std::string> Keys() const = 0;
  virtual RemoteConfigValue Value(std::string_view key) const = 0;

  // The installed service, else the private desktop stand-in.
  static RemoteConfigService& Current();
  // Not owned; it must outlive its installation. nullptr goes back to the
  // private stand-in. A service uninstalls itself when destroyed.
  static void Install(RemoteConfigService* service);
  static bool IsInstalled(const RemoteConfigService* service);
};

}  // namespace platform
