#pragma once
// SecuredDouble: a double that never sits in memory or in the data file as
// its plain value. The record holds a key and the value's IEEE 754 bits XOR
// that key; every read unmasks, every result is a freshly masked number.
// Money, prices and costs are kept and passed in this form.
//
// `masked` is kept as the raw 64 bits rather than a double: the masked bits
// may spell a NaN (even a signalling one) or an infinity, and as an integer
// they are copied and stored bit for bit.
//
// The text form shows the value with a magnitude suffix in format "0.#"
// (1,500 shows "1.5k"), from one of three unit tables (SetUnit).
//
// Converting from a double is implicit; back to a double it is explicit (or
// Value()), so mixed expressions such as `gold + 5.0` have one meaning.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class SecuredDouble {
 public:
  struct Unit {
    int exponent = 0;  // a power of ten
    std::string name;  // the suffix
  };
  // Picks the unit of a finite value.
  using UnitFinder = Unit (*)(double value);

  // The static key numbers take until SetNewKey changes it.
  static constexpr std::int64_t kInitialStaticKey = 0x3C6EF372A54FF53ALL;

  std::int64_t key = 0;
  std::uint64_t masked = 0;

  // The all-zero record: the value 0.
  constexpr SecuredDouble() = default;
  SecuredDouble(double value);  // NOLINT(google-explicit-constructor): takes the static key
  SecuredDouble(std::int64_t withKey, double value);
  // A record as it was stored: its key and its masked bits, untouched.
  static constexpr SecuredDouble FromMasked(std::int64_t withKey, std::uint64_t maskedBits) {
    SecuredDouble number;
    number.key = withKey;
    number.masked = maskedBits;
    return number;
  }

  double Value() const;
  explicit operator double() const { return Value(); }

  SecuredDouble Floor() const;
  SecuredDouble Ceiling() const;
  SecuredDouble Ceil() const { return Ceiling(); }
  // To a whole number, halves to the even neighbour.
  SecuredDouble Round() const;
  SecuredDouble Pow(double p) const;
  float AsFloat() const { return static_cast<float>(Value()); }
  // Truncated toward zero; NaN gives 0 and values beyond the int range clamp.
  int AsInt() const;
  bool AsBool(float eps = 0.3f) const { return Value() > eps; }

  friend SecuredDouble operator+(SecuredDouble a, SecuredDouble b) { return a.Value() + b.Value(); }
  friend SecuredDouble operator-(SecuredDouble a, SecuredDouble b) { return a.Value() - b.Value(); }
  friend SecuredDouble operator*(SecuredDouble a, SecuredDouble b) { return a.Value() * b.Value(); }
  friend SecuredDouble operator/(SecuredDouble a, SecuredDouble b) { return a.Value() / b.Value(); }
  // False when either value is not a number.
  friend bool operator<(SecuredDouble a, SecuredDouble b) { return a.Value() < b.Value(); }
  friend bool operator<=(SecuredDouble a, SecuredDouble b) { return a.Value() <= b.Value(); }
  friend bool operator>(SecuredDouble a, SecuredDouble b) { return a.Value() > b.Value(); }
  friend bool operator>=(SecuredDouble a, SecuredDouble b) { return a.Value() >= b.Value(); }

  // The operands themselves, keys included.
  static SecuredDouble Max(SecuredDouble a, SecuredDouble b) { return a > b ? a : b; }
  static SecuredDouble Min(SecuredDouble a, SecuredDouble b) { return a < b ? a : b; }
  static SecuredDouble Clamp(SecuredDouble value, SecuredDouble min, SecuredDouble max);

  // Re-keys this number in place; the value is unchanged, whatever its bits.
  void ApplyNewKey(std::int64_t newKey);
  // The static key for numbers made from now on; 0 is ignored.
  static void SetNewKey(std::int64_t newKey);
  static std::int64_t StaticKey();
  // 8 random bytes: byte k = (random 0..1 x 255) truncated, at bits 8k.
  static std::int64_t RandomKey();

  // 0 the letter-pair table, 1 the exponent table, anything else the
  // short-letter table (the default).
  static void SetUnit(int u);
  Unit FindUnit() const;
  static Unit FindShortLetterUnit(double value);
  static Unit FindLetterPairUnit(double value);
  static Unit FindExponentUnit(double value);

  std::size_t GetHashCode() const;

  // The magnitude text: value / 10^exponent in the format, then the unit's
  // name; "Infinity or NaN" for values that are not finite.
  std::string ToString(std::string_view format = "0.#") const;
  // The text for a given unit.
  std::string ToString(const Unit& unit, std::string_view format = "0.##") const;
  // The plain value's ordinary text, without a unit (numbers are always
  // written in the C locale, so no provider is taken).
  std::string ToPlainString() const;

  // Back to the initial static key and the short-letter table.
  static void ResetForTests();

 private:
  static std::int64_t staticKey;
  static UnitFinder unitFinder;
};
