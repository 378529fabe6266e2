#pragma once
// The analytics hub on a headless engine: the three live clients over the
// recording SDK fakes, a settable shared clock, a counter of interstitial
// requests and the scripted native plugin (the app's version name).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "framework/platform/Utils.h"
#include "platform/analytics/FakeAttributionSdk.h"
#include "platform/analytics/FakeGameAnalyticsSdk.h"
#include "platform/analytics/FakeMobileAnalyticsSdk.h"
#include "platform/native/FakeNativePlugin.h"
#include "services/analytics/Analytics.h"
#include "tests/support/EngineFixture.h"

namespace analyticstest {

class AnalyticsTest : public testsupport::EngineTest {
 protected:
  // A plausible wall-clock start, in ticks of 100 ns.
  static constexpr std::int64_t kStartTicks = 17'000'000'000'000'000;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;

  AnalyticsTest() {
    Analytics::ResetForTests();
    Utils::ResetForTests();
    platform::NativePlugin::Install(&plugin);
    plugin.SetAnswer(platform::NativeClasses::Utils, "getAppVersionName", std::string("2.3.4"));
    platform::MobileAnalyticsSdk::Install(&mobile);
    platform::GameAnalyticsSdk::Install(&game);
    platform::AttributionSdk::Install(&attribution);
    Analytics::SetClockForTests([this] { return ticks; });
    Analytics::SetInterstitialRequestForTests([this] { ++interstitialRequests; });
  }
  ~AnalyticsTest() override {
    mobile.WaitForCheck();
    Analytics::ResetForTests();
    platform::MobileAnalyticsSdk::Install(nullptr);
    platform::GameAnalyticsSdk::Install(nullptr);
    platform::AttributionSdk::Install(nullptr);
    platform::NativePlugin::Install(nullptr);
    Utils::ResetForTests();
  }

  void At(double seconds) { ticks = kStartTicks + static_cast<std::int64_t>(seconds * kTicksPerSecond); }

  // Initialise with the three live clients, every one ready at once.
  void InitializeReady() {
    At(0);
    Analytics::Initialize(false, [this] { ++startCallbacks; });
  }

  std::vector<std::string> MobileNames() const {
    std::vector<std::string> names;
    for (const auto& event : mobile.Events()) names.push_back(event.name);
    return names;
  }
  std::vector<std::string> DesignNames() const {
    std::vector<std::string> names;
    for (const auto& event : game.designEvents) names.push_back(event.name);
    return names;
  }
  // The text parameters of the mobile event of that name (the last one).
  std::vector<std::pair<std::string, std::string>> MobileTextParameters(std::string_view name) const {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& event : mobile.Events()) {
      if (event.name != name) continue;
      result.clear();
      for (const auto& parameter : event.parameters) {
        if (const auto* text = std::get_if<std::string>(&parameter.value)) result.emplace_back(parameter.name, *text);
      }
    }
    return result;
  }
  std::size_t InfoLinesWith(std::string_view text) const {
    std::size_t count = 0;
    for (const std::string& line : log.Texts(engine::LogLevel::Info)) {
      if (line.find(text) != std::string::npos) ++count;
    }
    return count;
  }

  std::int64_t ticks = kStartTicks;
  int interstitialRequests = 0;
  int startCallbacks = 0;
  platform::FakeNativePlugin plugin;
  platform::FakeMobileAnalyticsSdk mobile;
  platform::FakeGameAnalyticsSdk game;
  platform::FakeAttributionSdk attribution;
};

}  // namespace analyticstest
