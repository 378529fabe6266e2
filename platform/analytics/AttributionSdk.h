#pragma once
// Port of the attribution SDK: a configuration and start, events tracked by
// their token, ad revenue reported with the mediation SDK's impression
// JSON, and forgetting the user (the player's consent denied): after that
// the SDK tracks nothing more for this install.
//
// Implementations: DesktopAttributionSdk (appends to the analytics journal)
// and FakeAttributionSdk (a call recorder for tests). One port is current at
// a time: the one installed, else a private desktop stand-in.
//
// TrackAdRevenue may be called from any thread (the ad SDK's callback
// thread); the rest runs on the main thread.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// "sandbox", "production"; "Verbose", ..., "Suppress".
std::string_view AttributionEnvironmentName(AttributionEnvironment environment);
std::string_view AttributionLogLevelName(AttributionLogLevel level);

struct AttributionConfig {
  using LinkCallback = std::function<void(const std::string& text)>;

  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  bool allowSuppressLogLevel = false;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  bool eventBufferingEnabled = false;
  bool launchDeferredDeeplink = true;
  LinkCallback deferredDeeplinkDelegate;    // the deferred deep link
  LinkCallback attributionChangedDelegate;  // the new attribution, as text
};

class AttributionSdk {
 public:
  // The source identifier of the ad-mediation SDK the game uses.
  static constexpr std::string_view AdRevenueSourceMopub = "mopub";

  virtual ~AttributionSdk();

  virtual void Start(const AttributionConfig& config) = 0;
  virtual void TrackEvent(std::string_view eventToken) = 0;
  virtual void TrackAdRevenue(std::string_view source, std::string_view json) = 0;
  // Forgets the user; the SDK stops tracking for good.
  virtual void ForgetUser() = 0;

  // The installed port, else the private desktop stand-in.
  static AttributionSdk& Current();
  // Not owned; nullptr goes back to the stand-in. Uninstalls itself when destroyed.
  static void Install(AttributionSdk* sdk);
  static bool IsInstalled(const AttributionSdk* sdk);
};

}  // namespace platform
