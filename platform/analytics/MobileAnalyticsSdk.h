#pragma once
// Port of the mobile analytics SDK: a dependency check that completes later
// (on a worker thread, as the phone SDK does), the default app instance,
// events by name with typed parameters, and the collection switch that the
// player's consent answer drives.
//
// Implementations: DesktopMobileAnalyticsSdk, which appends each event to
// the analytics journal, and FakeMobileAnalyticsSdk, a call recorder for
// tests. One port is current at a time: the one installed, else a private
// desktop stand-in.
//
// Every member may be called from any thread: the ad back-end sends its
// impression event on the ad SDK's callback thread.

#include <atomic>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

// "Available", "UnavailableMissing", ...
std::string_view DependencyStatusName(DependencyStatus status);

// One event parameter: a text, or a double-precision number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;

  static AnalyticsParameter Text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
  }
  static AnalyticsParameter Number(std::string name, double value) { return {std::move(name), value}; }

  bool operator==(const AnalyticsParameter&) const = default;
};

class MobileAnalyticsSdk {
 public:
  using CheckCallback = std::function<void(DependencyStatus status)>;

  // The SDK's standard name for an event's value.
  static constexpr std::string_view ParameterValue = "value";

  virtual ~MobileAnalyticsSdk();

  // Checks (and where it can, fixes) what the SDK needs. onResult runs once,
  // possibly on another thread and possibly before this call returns.
  virtual void CheckAndFixDependencies(CheckCallback onResult) = 0;
  // Fetches the default app instance; from then on the SDK is ready.
  virtual void FetchDefaultApp() = 0;
  // Whether the default app has been fetched. Safe from any thread, so a
  // caller on a callback thread can ask before it sends an event.
  bool IsReady() const { return ready_.load(std::memory_order_acquire); }

  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;

  // Analytics collection on or off (the player's consent answer).
  virtual void SetConsent(bool granted) = 0;

  // The installed port, else the private desktop stand-in.
  static MobileAnalyticsSdk& Current();
  // Not owned; it must outlive its installation. nullptr goes back to the
  // private stand-in. A port uninstalls itself when destroyed.
  static void Install(MobileAnalyticsSdk* sdk);
  static bool IsInstalled(const MobileAnalyticsSdk* sdk);

 protected:
  void MarkReady() { ready_.store(true, std::memory_order_release); }

 private:
  std::atomic<bool> ready_{false};
};

}  // namespace platform
