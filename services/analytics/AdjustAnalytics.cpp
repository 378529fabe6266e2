/*
 * Connects the analytics hub to the attribution SDK. Initialize fills the configuration from the
 * class constants, starts the SDK and reports completion; after that, events and revoked consent
 * are passed straight to the current SDK object.
 */
#include "services/analytics/AdjustAnalytics.h"

#include "foundation/logging/Logger.h"

namespace Vantle {

void AdjustAnalytics::Initialize(OnComplete onComplete) {
  platform::AttributionConfig config;
  config.appToken = std::string(Token);
  config.environment = Environment;
  config.allowSuppressLogLevel = true;
  config.logLevel = LogLevel;
  config.eventBufferingEnabled = true;
  config.launchDeferredDeeplink = true;
  // The callbacks capture nothing, so they do not depend on how long this client lives.
  config.deferredDeeplinkDelegate = [](const std::string& link) {
    Logger::Log<AdjustAnalytics>("OnDeferredDeeplink: {0}", link);
  };
  // The same text as the deep-link line: the two callbacks share one log shape.
  config.attributionChangedDelegate = [](const std::string& attribution) {
    Logger::Log<AdjustAnalytics>("OnDeferredDeeplink: {0}", attribution);
  };
  Logger::Log<AdjustAnalytics>("Start in {0} environment, log level {1}",
                               platform::AttributionEnvironmentName(Environment),
                               platform::AttributionLogLevelName(LogLevel));
  platform::AttributionSdk::Current().Start(config);
  // Runs on the calling thread as soon as Start returns, so the hub may hear of completion before
  // Initialize itself has returned.
  if (onComplete) onComplete(*this);
}

// The value and the data are left unnamed because the SDK call takes just the token.
void AdjustAnalytics::LogEvent(std::string_view name, std::optional<float>, const std::optional<EventData>&) {
  Logger::Log<AdjustAnalytics>("LogEvent({0})", name);
  platform::AttributionSdk::Current().TrackEvent(name);
}

void AdjustAnalytics::RevokeGdpr() { platform::AttributionSdk::Current().ForgetUser(); }

}  // namespace Vantle
