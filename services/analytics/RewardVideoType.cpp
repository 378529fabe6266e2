/*
 * Maps the named reward kinds to their exact member names and falls back to decimal digits, so a
 * reserved value such as 5 gives "5".
 */
#include "services/analytics/RewardVideoType.h"

std::string ToString(RewardVideoType type) {
  using Type = RewardVideoType;
  switch (type) {
    case Type::None: return "None";
    case Type::X2Earning: return "X2Earning";
    case Type::BestOffer: return "BestOffer";
    case Type::SpecialLevel: return "SpecialLevel";
    case Type::ShopMoreCoin: return "ShopMoreCoin";
    case Type::ShopUpgradeClaimMore: return "ShopUpgradeClaimMore";
  }
  return std::to_string(static_cast<int>(type));
}
