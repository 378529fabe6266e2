/*
 * Answers the key getters of the stub clients by asking AnalyticsSettings through one shared
 * helper on each call, and completes Initialize by running the callback before it returns.
 */
#include "services/analytics/StubAnalytics.h"

#include "services/analytics/AnalyticsSettings.h"

namespace Vantle {

namespace {

// Empty when the settings asset is missing (its loader has logged why).
template <class Field>
Field FromSettings(Field AnalyticsSettings::*field) {
  const AnalyticsSettings* settings = AnalyticsSettings::Instance();
  // Field{} is an empty string for the keys and false for DebugMode, so a missing asset reads as
  // debug mode off.
  return settings ? settings->*field : Field{};
}

}  // namespace

void StubAnalytics::Initialize(OnComplete onComplete) {
  if (onComplete) onComplete(*this);
}

std::string AppsflyerAnalytics::DevKey() { return FromSettings(&AnalyticsSettings::appsflyerDevKey); }

std::string D2DAnalytics::AppId() { return FromSettings(&AnalyticsSettings::devToDevAppId); }
std::string D2DAnalytics::AppSecret() { return FromSettings(&AnalyticsSettings::devToDevAppSecret); }
bool D2DAnalytics::DebugMode() { return FromSettings(&AnalyticsSettings::devToDevDebugMode); }

std::string TenjinAnalytics::ApiKey() { return FromSettings(&AnalyticsSettings::tenjinApiKey); }

}  // namespace Vantle
