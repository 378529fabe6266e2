#pragma once
// BotOwned: what a data folder owns, as the game holds it in memory: every
// tool of the catalogue and whether it is unlocked, every colour pack and
// whether it can be used, and the workshop's level of its last. The whole-
// game bot takes one each frame and compares it with the one before, so it
// sees a purchase however it came (the buy button, the roulette, the claim)
// and can ask the data folder on disk for exactly what changed.

#include <filesystem>
#include <string>
#include <vector>

#include "game/bot/BotLines.h"

class BotOwned {
 public:
  struct Item {
    std::string key;   // the preference entry that says it is owned; "" when owned from the start
    std::string name;  // as a line shows it
    double cost = 0;   // gold it costs to buy
    bool owned = false;
  };

  // The catalogues as loaded and the workshop of the game scene; empty
  // lists and no workshop before the game stands.
  static BotOwned Look();

  const std::vector<Item>& tools() const { return tools_; }
  const std::vector<Item>& packs() const { return packs_; }
  int workshop() const { return workshop_; }

  BotLines::Owned Counts() const;
  // What this one owns that `before` did not, in catalogue order; the
  // workshop when its level rose.
  BotLines::Bought Since(const BotOwned& before) const;
  // The gold those purchases cost.
  double CostSince(const BotOwned& before) const;
  // Whether the preference file on disk in folder holds every purchase
  // made since `before`.
  bool SavedSince(const BotOwned& before, const std::filesystem::path& folder) const;

  // For tests: an ownership made by hand.
  BotOwned(std::vector<Item> tools, std::vector<Item> packs, int workshop, int workshopMax)
      : tools_(std::move(tools)), packs_(std::move(packs)), workshop_(workshop), workshopMax_(workshopMax) {}
  BotOwned() = default;

 private:
  // The items owned here and not in before (matched by position: both come
  // from the same catalogue).
  static std::vector<const Item*> New(const std::vector<Item>& now, const std::vector<Item>& before);

  std::vector<Item> tools_;
  std::vector<Item> packs_;
  int workshop_ = 0;
  int workshopMax_ = 0;
};
