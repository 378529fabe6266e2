#pragma once
// Port of the game-analytics SDK: the settings' build texts, start, two
// custom dimensions, design events, progression events of one to three
// levels, resource events, and the event-submission switch that the
// player's consent answer drives.
//
// Implementations: DesktopGameAnalyticsSdk (appends to the analytics
// journal) and FakeGameAnalyticsSdk (a call recorder for tests). One port
// is current at a time: the one installed, else a private desktop stand-in.
// Main thread only, but for Current and Install, which any thread may call.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
enum class ResourceFlowType { Undefined, Source, Sink };

// "Undefined", "Start", "Complete", "Fail"; "Undefined", "Source", "Sink".
std::string_view ProgressionStatusName(ProgressionStatus status);
std::string_view ResourceFlowTypeName(ResourceFlowType flow);

class GameAnalyticsSdk {
 public:
  virtual ~GameAnalyticsSdk();

  // The build texts of the SDK's settings, one per platform.
  virtual std::vector<std::string> Builds() const = 0;
  virtual void SetBuilds(std::vector<std::string> builds) = 0;

  virtual void Initialize() = 0;

  virtual void SetCustomDimension01(std::string_view dimension) = 0;
  virtual void SetCustomDimension02(std::string_view dimension) = 0;

  virtual void NewDesignEvent(std::string_view eventName, std::optional<float> value) = 0;
  // levels holds one to three texts, outermost first; any other count is
  // refused with an error line.
  virtual void NewProgressionEvent(ProgressionStatus status, std::span<const std::string> levels,
                                   std::optional<int> score) = 0;
  virtual void NewResourceEvent(ResourceFlowType flow, std::string_view currency, float amount,
                                std::string_view itemType, std::string_view itemId) = 0;

  // Event submission on or off (the player's consent answer).
  virtual void SetConsent(bool granted) = 0;

  // The installed port, else the private desktop stand-in.
  static GameAnalyticsSdk& Current();
  // Not owned; nullptr goes back to the stand-in. Uninstalls itself when destroyed.
  static void Install(GameAnalyticsSdk* sdk);
  static bool IsInstalled(const GameAnalyticsSdk* sdk);
};

}  // namespace platform
