#pragma once
// The framework's event identifiers. Member names are data too: scene
// listeners name their event by the member's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vantle {

enum class EventType : std::int32_t {
  LanguageChanged = -5,
  None = 0,
  GdprChanged = 1,
  MopubInitialized = 2,
  RewardedAvailabilityChanged = 3,
  AdsAudioStart = 4,
  AdsAudioFinish = 5,
  FirstMoveTutorialCompleted = 6,
  Bootstraped = 12,
  GoldChanged = 13,
  LevelChanged = 14,
  XpChanged = 15,
  DiamondChanged = 16,
};

// The member's name; a value without a member gives its number as text.
std::string ToString(EventType type);
// The member whose name equals `name` exactly (case-sensitive), if any.
std::optional<EventType> EventTypeFromName(std::string_view name);

class EventTypeComparer {
 public:
  EventTypeComparer() = default;
  bool Equals(EventType a, EventType b) const { return static_cast<std::int32_t>(a) == static_cast<std::int32_t>(b); }
  int GetHashCode(EventType type) const { return static_cast<std::int32_t>(type); }
};

}  // namespace Vantle
