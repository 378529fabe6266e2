/*
 * Implements the arithmetic, text forms and key handling of a 32-bit integer held as two words, a
 * key and a masked word, whose XOR is the value. Arithmetic unmasks its operands, computes on
 * plain integers and masks the result with the shared static key, so a result does not inherit the
 * keys of its operands. Replacing the static key affects only numbers made afterwards; existing
 * ones carry their own key and stay readable.
 */
#include "framework/secured/SecuredInt.h"

#include <charconv>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "foundation/text/TextFormat.h"

namespace {

// Two's complement wrapping: unsigned arithmetic, converted back (modular
// since C++20).
std::int32_t Wrap(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }
std::uint32_t Bits(std::int32_t value) { return static_cast<std::uint32_t>(value); }

bool ParseInt32(std::string_view text, std::int32_t& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The pointer check refuses trailing text: "12x" parses 12 but stops before the x, so the result
  // is false although out has already been overwritten.
  return ec == std::errc() && ptr == end && !text.empty();
}

std::string Decimal(std::int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::int32_t SecuredInt::staticKey = SecuredInt::kInitialStaticKey;

SecuredInt::SecuredInt(std::int32_t value) : SecuredInt(staticKey, value) {}

SecuredInt::SecuredInt(std::string_view serialized) {
  if (const std::optional<SecuredInt> parsed = FromSerializedString(serialized)) {
    *this = *parsed;
  } else {
    engine::Debug::LogWarning("SecuredInt: \"" + std::string(serialized) + "\" is not a key@masked text");
  }
}

std::optional<SecuredInt> SecuredInt::FromSerializedString(std::string_view text) {
  const std::size_t at = text.find('@');
  if (at == std::string_view::npos) return std::nullopt;
  std::int32_t key = 0;
  std::int32_t masked = 0;
  // The split is at the first '@', so a second one lands in the right-hand part and fails there:
  // "5@6@7" becomes "5" and "6@7".
  if (!ParseInt32(text.substr(0, at), key) || !ParseInt32(text.substr(at + 1), masked)) return std::nullopt;
  return FromMasked(key, masked);
}

SecuredInt& SecuredInt::operator++() {
  *this = SecuredInt(Wrap(Bits(Value()) + 1u));
  return *this;
}
SecuredInt SecuredInt::operator++(int) {
  const SecuredInt old = *this;
  ++*this;
  return old;
}
SecuredInt& SecuredInt::operator--() {
  *this = SecuredInt(Wrap(Bits(Value()) - 1u));
  return *this;
}
SecuredInt SecuredInt::operator--(int) {
  const SecuredInt old = *this;
  --*this;
  return old;
}

SecuredInt operator+(SecuredInt a, SecuredInt b) { return Wrap(Bits(a.Value()) + Bits(b.Value())); }
SecuredInt operator-(SecuredInt a, SecuredInt b) { return Wrap(Bits(a.Value()) - Bits(b.Value())); }
SecuredInt operator*(SecuredInt a, SecuredInt b) { return Wrap(Bits(a.Value()) * Bits(b.Value())); }
SecuredInt operator/(SecuredInt a, SecuredInt b) {
  const std::int32_t dividend = a.Value();
  const std::int32_t divisor = b.Value();
  if (divisor == 0) {
    engine::Debug::LogError("SecuredInt: division by zero gives 0");
    return 0;
  }
  // The lowest value divided by -1 does not fit and is undefined for signed division; negating in
  // unsigned arithmetic avoids that.
  if (divisor == -1) return Wrap(0u - Bits(dividend));
  return dividend / divisor;
}

SecuredInt SecuredInt::Clamp(SecuredInt value, SecuredInt min, SecuredInt max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

void SecuredInt::ApplyNewKey(std::int32_t newKey) {
  // Unmasks and masks again in one step, and must come before key is replaced. Key 5 with masked 6
  // holds 3; new key 9 gives masked 10, and 9 ^ 10 is still 3.
  masked = masked ^ key ^ newKey;
  key = newKey;
}

void SecuredInt::SetNewKey(std::int32_t newKey) {
  // Under a key of 0 the masked word would equal the value.
  if (newKey != 0) staticKey = newKey;
}

std::int32_t SecuredInt::StaticKey() { return staticKey; }

std::int32_t SecuredInt::RandomKey() {
  std::uint32_t bits = 0;
  for (int k = 0; k < 4; ++k) {
    const auto byte = static_cast<std::uint32_t>(engine::Mathf::SaturatingToInt(engine::Random::value() * 255.0));
    bits |= byte << (8 * k);
  }
  return Wrap(bits);
}

std::string SecuredInt::ToString(std::string_view format) const {
  return TarsinExtra::TextFormat::ToString(Value(), format);
}

std::string SecuredInt::ToSerializedString() const { return Decimal(key) + "@" + Decimal(masked); }

void SecuredInt::ResetForTests() { staticKey = kInitialStaticKey; }
