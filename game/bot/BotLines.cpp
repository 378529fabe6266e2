#include "game/bot/BotLines.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "foundation/text/NumberFormat.h"

using TarsinExtra::NumberCulture;

std::string BotLines::Whole(double value, const NumberCulture& culture) {
  // Gold is kept rounded half to even; a shown amount must read the same.
  const double whole = std::nearbyint(value);
  std::string text;
  std::string error;
  if (TarsinExtra::NumberFormat::AppendDouble(text, whole, "N0", error, culture)) return text;
  // N0 takes every double; should it not, the plain digits still say it.
  std::array<char, 400> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), whole, std::chars_format::fixed, 0);
  return std::string(digits.data(), result.ptr);
}

std::string BotLines::ProductName(std::string_view guid) {
  constexpr std::string_view kKind = "product-";
  if (guid.starts_with(kKind) && guid.size() > kKind.size()) guid.remove_prefix(kKind.size());
  std::string name;
  for (char c : guid) name += (c == '-' || c == '_') ? ' ' : c;
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

std::string BotLines::StartLine(int level, double gold) {
  return "bot: start at level " + Whole(level) + ", gold " + Whole(gold);
}

std::string BotLines::LevelLine(const Sale& sale) {
  std::string line = "level " + Whole(sale.level) + ": " + sale.product;
  if (sale.special) line += " (special)";
  line += " sold to client " + Whole(sale.client) + " for $" + Whole(sale.price);
  if (sale.bestOffer) line += " (best offer)";
  if (sale.doubled) line += " (x2)";
  line += ", gold " + Whole(sale.gold) + ", " + Whole(sale.frames) + " frames";
  return line;
}

std::string BotLines::EndLine(int levels, double gold) {
  return "bot: " + Whole(levels) + " levels, gold " + Whole(gold);
}
