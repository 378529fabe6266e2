/*
 * Declares a 64-bit integer stored as a key and a masked word whose XOR is the value. The
 * one-argument constructors mask with the shared static key, the two-argument one with a key the
 * caller gives, and FromMasked takes a word that is masked already. Comparisons and arithmetic
 * work on Value(), so numbers under different keys can be mixed.
 */
#pragma once
// SecuredLong: SecuredInt's 64-bit sibling (without a serialized text), made
// also from an int or a SecuredInt.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/secured/SecuredInt.h"

class SecuredLong {
 public:
  static constexpr std::int64_t kInitialStaticKey = 0x510E527F9B05688CLL;

  // The two words belong together: changing one alone changes the value. Both at 0 give the value
  // 0.
  std::int64_t key = 0;
  std::int64_t masked = 0;

  constexpr SecuredLong() = default;
  SecuredLong(std::int64_t value);  // NOLINT(google-explicit-constructor): takes the static key
  // Widens the plain value with its sign, so -1 stays -1. The SecuredInt's own key is dropped and
  // the 64-bit static key used.
  SecuredLong(SecuredInt value) : SecuredLong(static_cast<std::int64_t>(value.Value())) {}  // NOLINT
  // Here value is the plain number: (5, 3) stores masked 6, whereas FromMasked(5, 6) stores the 6
  // as it is and also holds 3.
  constexpr SecuredLong(std::int64_t withKey, std::int64_t value) : key(withKey), masked(value ^ withKey) {}
  static constexpr SecuredLong FromMasked(std::int64_t withKey, std::int64_t maskedValue) {
    SecuredLong number;
    number.key = withKey;
    number.masked = maskedValue;
    return number;
  }

  constexpr std::int64_t Value() const { return key ^ masked; }
  explicit operator std::int64_t() const { return Value(); }

  SecuredLong& operator++();
  SecuredLong operator++(int);
  SecuredLong& operator--();
  SecuredLong operator--(int);

  friend SecuredLong operator+(SecuredLong a, SecuredLong b);
  friend SecuredLong operator-(SecuredLong a, SecuredLong b);
  friend SecuredLong operator*(SecuredLong a, SecuredLong b);
  friend SecuredLong operator/(SecuredLong a, SecuredLong b);
  friend bool operator==(SecuredLong a, SecuredLong b) { return a.Value() == b.Value(); }
  friend bool operator<(SecuredLong a, SecuredLong b) { return a.Value() < b.Value(); }
  friend bool operator<=(SecuredLong a, SecuredLong b) { return a.Value() <= b.Value(); }
  friend bool operator>(SecuredLong a, SecuredLong b) { return a.Value() > b.Value(); }
  friend bool operator>=(SecuredLong a, SecuredLong b) { return a.Value() >= b.Value(); }
  bool Equals(SecuredLong other) const { return *this == other; }

  static SecuredLong Max(SecuredLong a, SecuredLong b) { return a > b ? a : b; }
  static SecuredLong Min(SecuredLong a, SecuredLong b) { return a < b ? a : b; }
  static SecuredLong Clamp(SecuredLong value, SecuredLong min, SecuredLong max);

  void ApplyNewKey(std::int64_t newKey);
  static void SetNewKey(std::int64_t newKey);  // 0 is ignored
  static std::int64_t StaticKey();
  static std::int64_t RandomKey();

  // Hashes the unmasked value, so numbers that compare equal under different keys get the same
  // hash.
  std::size_t GetHashCode() const { return static_cast<std::size_t>(static_cast<std::uint64_t>(Value())); }
  std::string ToString(std::string_view format = {}) const;

  static void ResetForTests();

 private:
  static std::int64_t staticKey;
};
