/*
 * Masks a double by XOR with a key held beside it and turns its value into short text. Arithmetic
 * unmasks through Value and returns through the implicit constructor, so results take the static
 * key of that moment, while existing numbers keep their own. For text, the selected finder turns
 * the decimal exponent into a Unit, and ToString divides by that unit's power of ten and appends
 * its name.
 */
#include "framework/secured/SecuredDouble.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "foundation/text/TextFormat.h"

namespace {

using Unit = SecuredDouble::Unit;

const Unit& ZeroUnit() {
  static const Unit unit{0, ""};
  return unit;
}

const Unit& OverflowUnit() {
  static const Unit unit{0, "(VeryBIG)"};
  return unit;
}

const std::vector<Unit>& ShortLetterTable() {
  // Entry i stands for 10^(3i), so the last one, Ce, is 10^66, and values from 10^69 on take the
  // overflow unit.
  static const std::vector<Unit> table = [] {
    constexpr std::array<std::string_view, 23> signs = {"",   "k",  "m",  "b",  "t",  "q",  "Q",  "s",
                                                        "S",  "o",  "n",  "d",  "u",  "Du", "Tr", "Qu",
                                                        "Qi", "Sx", "Sp", "Oc", "No", "Vi", "Ce"};
    std::vector<Unit> units;
    for (std::size_t i = 0; i < signs.size(); ++i) units.push_back({static_cast<int>(3 * i), std::string(signs[i])});
    return units;
  }();
  return table;
}

// The named thousands K, M, B, T, shared by the letter-pair and exponent tables.
std::vector<Unit> NamedThousands() { return {{0, ""}, {3, "K"}, {6, "M"}, {9, "B"}, {12, "T"}}; }

const std::vector<Unit>& LetterPairTable() {
  // Pairs start with aa at 10^15, and the second letter never precedes the first: az is followed
  // by bb. 1.5e20 has exponent 20, so index 6, and reads 150ab. The largest finite double needs
  // index 102, well inside the 120 entries.
  static const std::vector<Unit> table = [] {
    constexpr std::size_t kSize = 120;
    std::vector<Unit> units = NamedThousands();
    for (char first = 'a'; first <= 'z' && units.size() < kSize; ++first) {
      for (char second = first; second <= 'z' && units.size() < kSize; ++second) {
        units.push_back({static_cast<int>(3 * units.size()), std::string{first, second}});
      }
    }
    return units;
  }();
  return table;
}

const std::vector<Unit>& ExponentTable() {
  // From index 5 on, entry i holds exponent i + 10, so e15 comes directly after T;
  // FindExponentUnit subtracts the same 10.
  static const std::vector<Unit> table = [] {
    constexpr int kSize = 304;
    std::vector<Unit> units = NamedThousands();
    for (int i = static_cast<int>(units.size()); i < kSize; ++i) units.push_back({i + 10, 'e' + std::to_string(i + 10)});
    return units;
  }();
  return table;
}

// floor(log10 |value|), for a finite non-zero value; 0 gives the lowest int.
int DecimalExponent(double value) {
  if (value == 0) return std::numeric_limits<int>::min();
  return engine::Mathf::SaturatingToInt(std::floor(std::log10(std::fabs(value))));
}

// The short-letter and letter-pair rule: one unit per three decimal places.
Unit ThousandsUnit(double value, const std::vector<Unit>& table) {
  // Division truncates toward zero, so 0.5 with exponent -1 gives 0 and takes the first entry.
  // 0.0005 gives -1 and the value 0 a far lower number, and both take the zero unit.
  const int q = DecimalExponent(value) / 3;
  if (q < 0) return ZeroUnit();
  if (static_cast<std::size_t>(q) >= table.size()) return OverflowUnit();
  return table[static_cast<std::size_t>(q)];
}

// 10^exponent as the nearest double (std::pow need not be exact).
double PowerOfTen(int exponent) {
  const std::string text = "1e" + std::to_string(exponent);
  double power = 1;
  // power keeps its 1 if the text is outside the range of a double.
  std::from_chars(text.data(), text.data() + text.size(), power);
  return power;
}

}  // namespace

// Both statics have constant initialisers, so a number built during another file's static
// initialisation already finds them set.
std::int64_t SecuredDouble::staticKey = SecuredDouble::kInitialStaticKey;
SecuredDouble::UnitFinder SecuredDouble::unitFinder = &SecuredDouble::FindShortLetterUnit;

SecuredDouble::SecuredDouble(double value) : SecuredDouble(staticKey, value) {}

SecuredDouble::SecuredDouble(std::int64_t withKey, double value)
    : key(withKey), masked(std::bit_cast<std::uint64_t>(value) ^ static_cast<std::uint64_t>(withKey)) {}

double SecuredDouble::Value() const { return std::bit_cast<double>(masked ^ static_cast<std::uint64_t>(key)); }

SecuredDouble SecuredDouble::Floor() const { return std::floor(Value()); }
SecuredDouble SecuredDouble::Ceiling() const { return std::ceil(Value()); }
// Not "add 0.5 and cut": that gives 1 for 0.49999999999999994 and is wrong
// above 2^52, where every double is already whole.
SecuredDouble SecuredDouble::Round() const { return std::nearbyint(Value()); }
SecuredDouble SecuredDouble::Pow(double p) const { return std::pow(Value(), p); }
int SecuredDouble::AsInt() const { return engine::Mathf::SaturatingToInt(Value()); }

SecuredDouble SecuredDouble::Clamp(SecuredDouble value, SecuredDouble min, SecuredDouble max) {
  // min is tested first, so it wins when the bounds are crossed and value is below both. A NaN
  // fails both tests and comes back unchanged.
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

void SecuredDouble::ApplyNewKey(std::int64_t newKey) {
  // Old key XOR new key cancels the old mask and applies the new one in a single step, without
  // unmasking. key is replaced afterwards, since the old one is needed here.
  masked ^= static_cast<std::uint64_t>(key) ^ static_cast<std::uint64_t>(newKey);
  key = newKey;
}

void SecuredDouble::SetNewKey(std::int64_t newKey) {
  if (newKey != 0) staticKey = newKey;
}

std::int64_t SecuredDouble::StaticKey() { return staticKey; }

std::int64_t SecuredDouble::RandomKey() {
  std::uint64_t bits = 0;
  for (int k = 0; k < 8; ++k) {
    const auto byte = static_cast<std::uint64_t>(engine::Mathf::SaturatingToInt(engine::Random::value() * 255.0));
    bits |= byte << (8 * k);
  }
  return static_cast<std::int64_t>(bits);
}

void SecuredDouble::SetUnit(int u) {
  switch (u) {
    case 0:
      unitFinder = &FindLetterPairUnit;
      break;
    case 1:
      unitFinder = &FindExponentUnit;
      break;
    default:
      unitFinder = &FindShortLetterUnit;
      break;
  }
}

SecuredDouble::Unit SecuredDouble::FindUnit() const { return unitFinder(Value()); }

SecuredDouble::Unit SecuredDouble::FindShortLetterUnit(double value) { return ThousandsUnit(value, ShortLetterTable()); }

SecuredDouble::Unit SecuredDouble::FindLetterPairUnit(double value) { return ThousandsUnit(value, LetterPairTable()); }

SecuredDouble::Unit SecuredDouble::FindExponentUnit(double value) {
  const std::vector<Unit>& table = ExponentTable();
  const int p = DecimalExponent(value);
  // Below 10^15 the exponent is rounded down to a multiple of three, so 25000 goes from 4 to 3 and
  // gets K; from there on each power has its own entry.
  const int e = p < 15 ? 3 * (p / 3) : p;
  if (e < 0) return ZeroUnit();
  if (e <= 14) return table[static_cast<std::size_t>(e / 3)];
  // The limit is 304 + 5 = 309, one past the largest decimal exponent of a finite double.
  if (e >= static_cast<int>(table.size()) + 5) return OverflowUnit();
  return table[static_cast<std::size_t>(e - 10)];
}

// Hashes the unmasked value, so equal values under different keys hash alike.
std::size_t SecuredDouble::GetHashCode() const { return std::hash<double>{}(Value()); }

std::string SecuredDouble::ToString(std::string_view format) const {
  const double value = Value();
  if (!std::isfinite(value)) return "Infinity or NaN";
  return ToString(unitFinder(value), format);
}

std::string SecuredDouble::ToString(const Unit& unit, std::string_view format) const {
  const double value = Value();
  if (!std::isfinite(value)) return "Infinity or NaN";
  // 1,234,567 with a unit of exponent 3 named k gives 1234.567 and, in the format 0.##, the text
  // 1234.57k.
  return TarsinExtra::TextFormat::ToString(value / PowerOfTen(unit.exponent), format) + unit.name;
}

std::string SecuredDouble::ToPlainString() const { return TarsinExtra::TextFormat::ToString(Value()); }

void SecuredDouble::ResetForTests() {
  staticKey = kInitialStaticKey;
  unitFinder = &FindShortLetterUnit;
}
