#pragma once
// BotLines: the texts the whole-game bot prints. Amounts and counts are
// whole numbers (halves to even, as gold is kept) written with the shown
// language's grouping:
//   bot: start at level 3, gold 1,234
//   level 7: Vase (special) sold to client 2 for $146 (x2), gold 1,234, 1,502 frames
//   bot: 5 levels, gold 1,234
// "(special)" marks a special level, "(best offer)" the offer a video
// brought, "(x2)" a price doubled by a video.

#include <string>
#include <string_view>

#include "foundation/text/NumberCulture.h"

class BotLines {
 public:
  struct Sale {
    int level = 0;  // the level's number: the levels completed before it, plus one
    std::string product;
    bool special = false;
    int client = 0;  // 1-based, as the customer view counts
    bool bestOffer = false;
    double price = 0;
    bool doubled = false;
    double gold = 0;  // after the sale
    int frames = 0;
  };

  // The value rounded to a whole number, grouped in the culture.
  static std::string Whole(double value, const TarsinExtra::NumberCulture& culture = TarsinExtra::NumberCulture::Shown());
  // "product-paper-plane" -> "Paper plane": the identifier after its kind,
  // in words, capitalised.
  static std::string ProductName(std::string_view guid);

  static std::string StartLine(int level, double gold);
  static std::string LevelLine(const Sale& sale);
  static std::string EndLine(int levels, double gold);
};
