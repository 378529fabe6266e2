#pragma once
// BotLines: the texts the whole-game bot prints. Amounts and counts are
// whole numbers (halves to even, as gold is kept) written with the shown
// language's grouping:
//   bot: start at level 3, gold 1,234
//   bot: owns tools 4 of 9, packs 2 of 6, workshop 3 of 12
//   bot: bought tool Grinder, gold 1,234, now owns tools 4 of 9, packs 2 of 6, workshop 3 of 12
//   level 7: Vase (special) sold to client 2 for $146 (x2), gold 1,234, bought tool Saw, pack Sunset, workshop 4, 1,502 frames
//   bot: 5 levels, gold 1,234
// "(special)" marks a special level, "(best offer)" the offer a video
// brought, "(x2)" a price doubled by a video. What was bought since the
// line before comes after the gold, and nothing when nothing was.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/NumberCulture.h"

class BotLines {
 public:
  // Purchases, in the order they were made.
  struct Bought {
    std::vector<std::string> tools;  // shown names
    std::vector<std::string> packs;  // shown names
    std::optional<int> workshop;     // the level the last upgrade reached
    bool empty() const { return tools.empty() && packs.empty() && !workshop; }
    // "tool Saw, pack Sunset, workshop 4"; "" when empty.
    std::string Text() const;
  };
  // What the data folder holds: counts of the owned and of the whole.
  struct Owned {
    int tools = 0;
    int toolsTotal = 0;
    int packs = 0;
    int packsTotal = 0;
    int workshop = 0;
    int workshopMax = 0;
    bool operator==(const Owned&) const = default;
    // "tools 4 of 9, packs 2 of 6, workshop 3 of 12"
    std::string Text() const;
  };

  struct Sale {
    int level = 0;  // the level's number: the levels completed before it, plus one
    std::string product;
    bool special = false;
    int client = 0;  // 1-based, as the customer view counts
    bool bestOffer = false;
    double price = 0;
    bool doubled = false;
    double gold = 0;  // after the sale
    Bought bought;
    int frames = 0;
  };

  // The value rounded to a whole number, grouped in the culture.
  static std::string Whole(double value, const TarsinExtra::NumberCulture& culture = TarsinExtra::NumberCulture::Shown());
  // "product-paper-plane" -> "Paper plane": the identifier after its kind,
  // in words, capitalised.
  static std::string ProductName(std::string_view guid);

  // A tool's shown name: the last part of its model's name ("Carve/Grinder"
  // -> "Grinder"), else its identifier after the kind ("cut_jig_saw" ->
  // "Jig saw").
  static std::string ToolName(std::string_view modelName, std::string_view guid);

  static std::string StartLine(int level, double gold);
  static std::string OwnedLine(const Owned& owned);
  // Once the purchase and the gold after it are in the data folder on disk.
  static std::string PurchaseLine(const Bought& bought, double gold, const Owned& owned);
  static std::string LevelLine(const Sale& sale);
  static std::string EndLine(int levels, double gold);
};
