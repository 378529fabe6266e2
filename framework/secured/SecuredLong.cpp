/*
 * Implements the 64-bit masked integer with the same scheme as the 32-bit one: unmask, compute in
 * unsigned arithmetic so that overflow wraps, then mask the result with this class's own static
 * key. That key is separate from SecuredInt's, so setting one leaves the other as it was.
 */
#include "framework/secured/SecuredLong.h"

#include "engine/core/Debug.h"
#include "framework/secured/SecuredDouble.h"
#include "foundation/text/TextFormat.h"

namespace {

std::int64_t Wrap(std::uint64_t bits) { return static_cast<std::int64_t>(bits); }
std::uint64_t Bits(std::int64_t value) { return static_cast<std::uint64_t>(value); }

}  // namespace

std::int64_t SecuredLong::staticKey = SecuredLong::kInitialStaticKey;

SecuredLong::SecuredLong(std::int64_t value) : SecuredLong(staticKey, value) {}

// Builds a new number, so a step also moves it to the current static key, whatever key it had
// before. The highest value steps to the lowest.
SecuredLong& SecuredLong::operator++() {
  *this = SecuredLong(Wrap(Bits(Value()) + 1u));
  return *this;
}
SecuredLong SecuredLong::operator++(int) {
  const SecuredLong old = *this;
  ++*this;
  return old;
}
SecuredLong& SecuredLong::operator--() {
  *this = SecuredLong(Wrap(Bits(Value()) - 1u));
  return *this;
}
SecuredLong SecuredLong::operator--(int) {
  const SecuredLong old = *this;
  --*this;
  return old;
}

SecuredLong operator+(SecuredLong a, SecuredLong b) { return Wrap(Bits(a.Value()) + Bits(b.Value())); }
SecuredLong operator-(SecuredLong a, SecuredLong b) { return Wrap(Bits(a.Value()) - Bits(b.Value())); }
SecuredLong operator*(SecuredLong a, SecuredLong b) { return Wrap(Bits(a.Value()) * Bits(b.Value())); }
SecuredLong operator/(SecuredLong a, SecuredLong b) {
  const std::int64_t dividend = a.Value();
  const std::int64_t divisor = b.Value();
  if (divisor == 0) {
    engine::Debug::LogError("SecuredLong: division by zero gives 0");
    return std::int64_t{0};
  }
  // Handled apart because the lowest value has no positive counterpart in 64 bits, and the plain
  // division would be undefined.
  if (divisor == -1) return Wrap(0u - Bits(dividend));
  return dividend / divisor;
}

SecuredLong SecuredLong::Clamp(SecuredLong value, SecuredLong min, SecuredLong max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

void SecuredLong::ApplyNewKey(std::int64_t newKey) {
  // The old key is still needed here, so key is assigned only afterwards; the value stays the
  // same.
  masked = masked ^ key ^ newKey;
  key = newKey;
}

void SecuredLong::SetNewKey(std::int64_t newKey) {
  if (newKey != 0) staticKey = newKey;
}

std::int64_t SecuredLong::StaticKey() { return staticKey; }
std::int64_t SecuredLong::RandomKey() { return SecuredDouble::RandomKey(); }

std::string SecuredLong::ToString(std::string_view format) const {
  return TarsinExtra::TextFormat::ToString(Value(), format);
}

void SecuredLong::ResetForTests() { staticKey = kInitialStaticKey; }
