#pragma once
// SecuredInt: a 32-bit integer kept as value XOR key. Arithmetic wraps like
// the machine's two's complement; a division by a zero value gives 0 (and
// logs an error) and the lowest value divided by -1 wraps to itself, so no
// operation is undefined. Its serialized text is "key@masked".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class SecuredInt {
 public:
  static constexpr std::int32_t kInitialStaticKey = 0x2F3A8C51;

  std::int32_t key = 0;
  std::int32_t masked = 0;

  constexpr SecuredInt() = default;
  SecuredInt(std::int32_t value);  // NOLINT(google-explicit-constructor): takes the static key
  constexpr SecuredInt(std::int32_t withKey, std::int32_t value) : key(withKey), masked(value ^ withKey) {}
  // From ToSerializedString's text; text that is not "<int>@<int>" gives
  // the zero record and a logged warning.
  explicit SecuredInt(std::string_view serialized);
  static constexpr SecuredInt FromMasked(std::int32_t withKey, std::int32_t maskedValue) {
    SecuredInt number;
    number.key = withKey;
    number.masked = maskedValue;
    return number;
  }
  static std::optional<SecuredInt> FromSerializedString(std::string_view text);

  constexpr std::int32_t Value() const { return key ^ masked; }
  explicit operator std::int32_t() const { return Value(); }

  SecuredInt& operator++();
  SecuredInt operator++(int);
  SecuredInt& operator--();
  SecuredInt operator--(int);

  friend SecuredInt operator+(SecuredInt a, SecuredInt b);
  friend SecuredInt operator-(SecuredInt a, SecuredInt b);
  friend SecuredInt operator*(SecuredInt a, SecuredInt b);
  friend SecuredInt operator/(SecuredInt a, SecuredInt b);
  friend bool operator==(SecuredInt a, SecuredInt b) { return a.Value() == b.Value(); }
  friend bool operator<(SecuredInt a, SecuredInt b) { return a.Value() < b.Value(); }
  friend bool operator<=(SecuredInt a, SecuredInt b) { return a.Value() <= b.Value(); }
  friend bool operator>(SecuredInt a, SecuredInt b) { return a.Value() > b.Value(); }
  friend bool operator>=(SecuredInt a, SecuredInt b) { return a.Value() >= b.Value(); }
  bool Equals(SecuredInt other) const { return *this == other; }

  static SecuredInt Max(SecuredInt a, SecuredInt b) { return a > b ? a : b; }
  static SecuredInt Min(SecuredInt a, SecuredInt b) { return a < b ? a : b; }
  static SecuredInt Clamp(SecuredInt value, SecuredInt min, SecuredInt max);

  void ApplyNewKey(std::int32_t newKey);
  static void SetNewKey(std::int32_t newKey);  // 0 is ignored
  static std::int32_t StaticKey();
  static std::int32_t RandomKey();  // 4 random bytes, as SecuredDouble::RandomKey

  std::size_t GetHashCode() const { return static_cast<std::size_t>(static_cast<std::uint32_t>(Value())); }
  std::string ToString(std::string_view format = {}) const;
  std::string ToSerializedString() const;

  static void ResetForTests();

 private:
  static std::int32_t staticKey;
};
