#pragma once
// SecuredFloat: a float kept as its IEEE 754 bits XOR the low 32 bits of a
// 64-bit key, the single-precision sibling of SecuredDouble. Its text forms
// are the plain float's ordinary text, without units.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class SecuredFloat {
 public:
  static constexpr std::int64_t kInitialStaticKey = 0x1F83D9AB5BE0CD19LL;

  std::int64_t key = 0;
  std::uint32_t masked = 0;  // the raw bits, so NaN patterns survive copies

  constexpr SecuredFloat() = default;
  SecuredFloat(float value);  // NOLINT(google-explicit-constructor): takes the static key
  SecuredFloat(std::int64_t withKey, float value);
  static constexpr SecuredFloat FromMasked(std::int64_t withKey, std::uint32_t maskedBits) {
    SecuredFloat number;
    number.key = withKey;
    number.masked = maskedBits;
    return number;
  }

  float Value() const;
  explicit operator float() const { return Value(); }

  SecuredFloat Floor() const;
  SecuredFloat Ceiling() const;
  SecuredFloat Ceil() const { return Ceiling(); }
  SecuredFloat Round() const;  // halves to even
  SecuredFloat Pow(float p) const;

  friend SecuredFloat operator+(SecuredFloat a, SecuredFloat b) { return a.Value() + b.Value(); }
  friend SecuredFloat operator-(SecuredFloat a, SecuredFloat b) { return a.Value() - b.Value(); }
  friend SecuredFloat operator*(SecuredFloat a, SecuredFloat b) { return a.Value() * b.Value(); }
  friend SecuredFloat operator/(SecuredFloat a, SecuredFloat b) { return a.Value() / b.Value(); }
  friend bool operator<(SecuredFloat a, SecuredFloat b) { return a.Value() < b.Value(); }
  friend bool operator<=(SecuredFloat a, SecuredFloat b) { return a.Value() <= b.Value(); }
  friend bool operator>(SecuredFloat a, SecuredFloat b) { return a.Value() > b.Value(); }
  friend bool operator>=(SecuredFloat a, SecuredFloat b) { return a.Value() >= b.Value(); }

  static SecuredFloat Max(SecuredFloat a, SecuredFloat b) { return a > b ? a : b; }
  static SecuredFloat Min(SecuredFloat a, SecuredFloat b) { return a < b ? a : b; }
  static SecuredFloat Clamp(SecuredFloat value, SecuredFloat min, SecuredFloat max);

  void ApplyNewKey(std::int64_t newKey);
  static void SetNewKey(std::int64_t newKey);  // 0 is ignored
  static std::int64_t StaticKey();
  static std::int64_t RandomKey();

  std::size_t GetHashCode() const;
  std::string ToString(std::string_view format = {}) const;

  static void ResetForTests();

 private:
  static std::int64_t staticKey;
};
