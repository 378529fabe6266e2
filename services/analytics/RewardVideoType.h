#pragma once
// The kind of reward a rewarded video pays. The ad facade asks for videos
// of a kind (Mediation::VideoHandler::Type) and analytics writes the
// member's name into event names and parameters, so the names are data.

#include <cstdint>
#include <string>

enum class RewardVideoType : std::int32_t {
  // Values 1 to 11 are reserved.
  None = 0,
  X2Earning = 12,
  BestOffer = 13,
  SpecialLevel = 14,
  ShopMoreCoin = 15,
  ShopUpgradeClaimMore = 16,
};

// The member's name ("X2Earning"); an unnamed value gives its number.
std::string ToString(RewardVideoType type);
