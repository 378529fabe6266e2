/*
 * Builds the bot's printed lines from the values passed in, keeping no state of its own. Amounts
 * and counts go through Whole, so they share one rounding and grouping, and the purchase and level
 * lines embed the texts that Bought and Owned make of themselves. ProductName and ToolName turn
 * identifiers into the words shown.
 */
#include "game/bot/BotLines.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "foundation/text/NumberFormat.h"

using TarsinExtra::NumberCulture;

// nearbyint follows the current rounding mode, by default to the even neighbour: 2.5 gives 2 and
// 3.5 gives 4. Rounding before formatting leaves N0 no fraction to round its own way.
std::string BotLines::Whole(double value, const NumberCulture& culture) {
  // Gold is kept rounded half to even; a shown amount must read the same.
  const double whole = std::nearbyint(value);
  std::string text;
  std::string error;
  if (TarsinExtra::NumberFormat::AppendDouble(text, whole, "N0", error, culture)) return text;
  // N0 takes every double; should it not, the plain digits still say it.
  std::array<char, 400> digits{};
  // The largest double has 309 digits, so 400 characters hold any value and its sign. to_chars
  // writes no terminator, hence the string is built from the pointer range.
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), whole, std::chars_format::fixed, 0);
  return std::string(digits.data(), result.ptr);
}

std::string BotLines::ProductName(std::string_view guid) {
  constexpr std::string_view kKind = "product-";
  // A guid that is nothing but the prefix keeps it and shows as "Product" instead of an empty
  // name.
  if (guid.starts_with(kKind) && guid.size() > kKind.size()) guid.remove_prefix(kKind.size());
  std::string name;
  for (char c : guid) name += (c == '-' || c == '_') ? ' ' : c;
  const std::size_t first = name.find_first_not_of(' ');
  // Covers an empty guid and one made of separators alone, and makes name[0] below valid.
  if (first == std::string::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

std::string BotLines::ToolName(std::string_view modelName, std::string_view guid) {
  std::string_view name = modelName;
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // An empty model name, or one ending in a slash, falls back to the guid. Only the part up to its
  // first underscore is cut; without one the whole guid is shown.
  if (name.empty()) {
    name = guid;
    if (const std::size_t cut = name.find('_'); cut != std::string_view::npos) name.remove_prefix(cut + 1);
  }
  std::string shown;
  for (char c : name) shown += (c == '-' || c == '_') ? ' ' : c;
  // The cast is needed because toupper is undefined for negative char values, which bytes outside
  // ASCII can be.
  if (!shown.empty()) shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
  return shown;
}

std::string BotLines::Bought::Text() const {
  std::string text;
  const auto add = [&text](const char* kind, const std::string& what) {
    if (!text.empty()) text += ", ";
    text += kind;
    text += ' ';
    text += what;
  };
  // Tools come before packs and the workshop last, so the order of purchases is kept only within a
  // kind.
  for (const std::string& tool : tools) add("tool", tool);
  for (const std::string& pack : packs) add("pack", pack);
  if (workshop) add("workshop", Whole(*workshop));
  return text;
}

std::string BotLines::Owned::Text() const {
  std::string text;
  const auto add = [&text](const char* what, int count, int total) {
    if (!text.empty()) text += ", ";
    text += what;
    text += ' ';
    text += Whole(count);
    text += " of ";
    text += Whole(total);
  };
  add("tools", tools, toolsTotal);
  add("packs", packs, packsTotal);
  add("workshop", workshop, workshopMax);
  return text;
}

std::string BotLines::OwnedLine(const Owned& owned) {
  std::string line = "bot: owns ";
  line += owned.Text();
  return line;
}

// Needs at least one purchase, since the text of an empty Bought would leave a bare comma after
// "bought".
std::string BotLines::PurchaseLine(const Bought& bought, double gold, const Owned& owned) {
  std::string line = "bot: bought ";
  line += bought.Text();
  line += ", gold ";
  line += Whole(gold);
  line += ", now owns ";
  line += owned.Text();
  return line;
}

std::string BotLines::StartLine(int level, double gold) {
  return "bot: start at level " + Whole(level) + ", gold " + Whole(gold);
}

// The level and frame count are grouped like the money, so anything reading these lines back must
// expect separators inside them.
std::string BotLines::LevelLine(const Sale& sale) {
  std::string line = "level " + Whole(sale.level) + ": " + sale.product;
  if (sale.special) line += " (special)";
  line += " sold to client " + Whole(sale.client) + " for $" + Whole(sale.price);
  if (sale.bestOffer) line += " (best offer)";
  if (sale.doubled) line += " (x2)";
  line += ", gold ";
  line += Whole(sale.gold);
  if (!sale.bought.empty()) {
    line += ", bought ";
    line += sale.bought.Text();
  }
  line += ", ";
  line += Whole(sale.frames);
  line += " frames";
  return line;
}

std::string BotLines::EndLine(int levels, double gold) {
  return "bot: " + Whole(levels) + " levels, gold " + Whole(gold);
}
