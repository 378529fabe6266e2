/*
 * Gives several services a named client type over one shared base that fills in the
 * AbstractAnalytics interface without effect. The derived classes add their names, further empty
 * operations and, for some, static key getters that work without an instance.
 */
#pragma once
// Clients of further analytics services that the game does not register:
// always ready, started at once, and every operation does nothing. Their
// service keys live in AnalyticsSettings.

#include <string>
#include <string_view>

#include "services/analytics/AbstractAnalytics.h"

namespace Vantle {

// Ready at once; Initialize reports at once; events go nowhere.
class StubAnalytics : public AbstractAnalytics {
 public:
  using AbstractAnalytics::LogEvent;

  bool Ready() const override { return true; }
  // The callback runs inside this call, so whatever it relies on must be set up before Initialize
  // is called.
  void Initialize(OnComplete onComplete) override;
  void LogEvent(std::string_view, std::optional<float>, const std::optional<EventData>&) override {}
};

class AppsflyerAnalytics final : public StubAnalytics {
 public:
  static constexpr const char* FullTypeName = "Vantle.AppsflyerAnalytics";
  std::string Name() const override { return "AppsflyerAnalytics"; }
  static std::string DevKey();
};

class D2DAnalytics final : public StubAnalytics {
 public:
  static constexpr const char* FullTypeName = "Vantle.D2DAnalytics";
  std::string Name() const override { return "D2DAnalytics"; }
  // Declaring this overload hides the inherited ones by name; the using declaration below brings
  // them back, so that calls with an optional value still resolve on this type.
  void LogEvent(std::string_view, std::string_view) override {}
  using StubAnalytics::LogEvent;
  void StartLevel(const Analytics::ILevel&) {}
  void FinishLevel(const Analytics::ILevel&) {}
  void FailLevel(const Analytics::ILevel&) {}
  static std::string AppId();
  static std::string AppSecret();
  // False both when the asset says so and when the asset is missing; the result does not tell the
  // two apart.
  static bool DebugMode();
};

class QuarvAnalytics final : public StubAnalytics {
 public:
  static constexpr const char* FullTypeName = "Vantle.QuarvAnalytics";
  std::string Name() const override { return "QuarvAnalytics"; }
  void LogEvent(std::string_view, std::string_view) override {}
  using StubAnalytics::LogEvent;
  void StartLevel(const Analytics::ILevel&) {}
  void FinishLevel(const Analytics::ILevel&) {}
  void FailLevel(const Analytics::ILevel&) {}
};

class TenjinAnalytics final : public StubAnalytics {
 public:
  static constexpr const char* FullTypeName = "Vantle.TenjinAnalytics";
  std::string Name() const override { return "TenjinAnalytics"; }
  // Overridden as empty, like the consent pair below, so neither a resume nor a consent answer
  // reaches a base implementation.
  void OnApplicationResume() override {}
  void GrantGdpr() override {}
  void RevokeGdpr() override {}
  static std::string ApiKey();
};

}  // namespace Vantle
