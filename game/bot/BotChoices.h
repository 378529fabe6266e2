#pragma once
// BotChoices: every decision the whole-game bot makes where a player could
// go either way, drawn from one generator seeded by the run's seed and
// owned by the bot, so the game's own random stream is left as it would be
// and the same seed makes the same choices in the same order.

#include <cstdint>

#include "engine/core/Random.h"

class BotChoices {
 public:
  // Chances of the yes answers.
  static constexpr float kTakeSpecial = 0.5f;
  static constexpr float kBestOfferByVideo = 0.35f;
  static constexpr float kDoubleByVideo = 0.35f;
  static constexpr float kClaimMoreByVideo = 0.35f;
  // On the home screen with gold for a tool unlock: open the tool shop.
  static constexpr float kOpenToolShop = 0.5f;
  // After a tool unlock, buy one on another tab too.
  static constexpr float kBuyOnAnotherTab = 0.4f;
  // Select another unlocked tool of the shown tab before closing the shop.
  static constexpr float kSelectTool = 0.5f;
  // In the colour shop: watch a video for gold first.
  static constexpr float kWatchForGold = 0.25f;
  // The customers the view walks through before the ad offer.
  static constexpr int kClients = 3;

  explicit BotChoices(std::uint32_t seed) : seed_(seed), generator_(seed) {}

  std::uint32_t seed() const { return seed_; }

  // One draw each.
  bool Chance(float probability);
  int Below(int count);  // 0 to count - 1; 0 when count < 1

  bool TakeSpecial() { return Chance(kTakeSpecial); }
  // 0-based: the customer whose offer is accepted.
  int ClientToAccept() { return Below(kClients); }
  bool BestOfferByVideo() { return Chance(kBestOfferByVideo); }
  bool DoubleByVideo() { return Chance(kDoubleByVideo); }
  bool ClaimMoreByVideo() { return Chance(kClaimMoreByVideo); }
  bool OpenToolShop() { return Chance(kOpenToolShop); }
  bool BuyOnAnotherTab() { return Chance(kBuyOnAnotherTab); }
  bool SelectTool() { return Chance(kSelectTool); }
  bool WatchForGold() { return Chance(kWatchForGold); }
  // Which of a dialog's buttons to press.
  int DialogButton(int buttons) { return Below(buttons); }

 private:
  std::uint32_t seed_;
  engine::RandomGenerator generator_;
};
