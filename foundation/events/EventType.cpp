/*
 * Converts event identifiers to names and back by a linear scan of one table, so both directions
 * agree.
 */
#include "foundation/events/EventType.h"

#include <array>
#include <utility>

namespace Vantle {
namespace {

// A new enumerator needs a row here and a larger array size; without the row its name cannot be
// looked up and ToString gives only its number.
constexpr std::array<std::pair<EventType, std::string_view>, 13> kNames{{
    {EventType::LanguageChanged, "LanguageChanged"},
    {EventType::None, "None"},
    {EventType::GdprChanged, "GdprChanged"},
    {EventType::MopubInitialized, "MopubInitialized"},
    {EventType::RewardedAvailabilityChanged, "RewardedAvailabilityChanged"},
    {EventType::AdsAudioStart, "AdsAudioStart"},
    {EventType::AdsAudioFinish, "AdsAudioFinish"},
    {EventType::FirstMoveTutorialCompleted, "FirstMoveTutorialCompleted"},
    {EventType::Bootstraped, "Bootstraped"},
    {EventType::GoldChanged, "GoldChanged"},
    {EventType::LevelChanged, "LevelChanged"},
    {EventType::XpChanged, "XpChanged"},
    {EventType::DiamondChanged, "DiamondChanged"},
}};

}  // namespace

std::string ToString(EventType type) {
  for (const auto& [value, name] : kNames)
    if (value == type) return std::string(name);
  // A value of 7, which has no row, gives "7"; EventTypeFromName does not parse numbers, so that
  // text does not convert back.
  return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<EventType> EventTypeFromName(std::string_view name) {
  for (const auto& [value, member] : kNames)
    if (member == name) return value;
  return std::nullopt;
}

}  // namespace Vantle
