/*
 * Masks a float the way SecuredDouble masks a double, but with a static key of its own. Each
 * operation unmasks through Value, works in single precision and returns a number masked with the
 * static key of that moment.
 */
#include "framework/secured/SecuredFloat.h"

#include <bit>
#include <cmath>
#include <functional>

#include "framework/secured/SecuredDouble.h"
#include "foundation/text/TextFormat.h"

std::int64_t SecuredFloat::staticKey = SecuredFloat::kInitialStaticKey;

SecuredFloat::SecuredFloat(float value) : SecuredFloat(staticKey, value) {}

// Only the key's low half takes part in the mask; the whole key is still stored.
SecuredFloat::SecuredFloat(std::int64_t withKey, float value)
    : key(withKey), masked(std::bit_cast<std::uint32_t>(value) ^ static_cast<std::uint32_t>(withKey)) {}

float SecuredFloat::Value() const { return std::bit_cast<float>(masked ^ static_cast<std::uint32_t>(key)); }

SecuredFloat SecuredFloat::Floor() const { return std::floor(Value()); }
SecuredFloat SecuredFloat::Ceiling() const { return std::ceil(Value()); }
// In the default rounding mode 2.5 goes to 2 and 3.5 to 4.
SecuredFloat SecuredFloat::Round() const { return std::nearbyint(Value()); }
SecuredFloat SecuredFloat::Pow(float p) const { return std::pow(Value(), p); }

SecuredFloat SecuredFloat::Clamp(SecuredFloat value, SecuredFloat min, SecuredFloat max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

void SecuredFloat::ApplyNewKey(std::int64_t newKey) {
  // A new key that differs from the old one only in its upper 32 bits leaves masked as it is.
  masked ^= static_cast<std::uint32_t>(key) ^ static_cast<std::uint32_t>(newKey);
  key = newKey;
}

void SecuredFloat::SetNewKey(std::int64_t newKey) {
  if (newKey != 0) staticKey = newKey;
}

std::int64_t SecuredFloat::StaticKey() { return staticKey; }
std::int64_t SecuredFloat::RandomKey() { return SecuredDouble::RandomKey(); }

std::size_t SecuredFloat::GetHashCode() const { return std::hash<float>{}(Value()); }

std::string SecuredFloat::ToString(std::string_view format) const {
  return TarsinExtra::TextFormat::ToString(Value(), format);
}

// Numbers already made still read correctly, since each carries its own key.
void SecuredFloat::ResetForTests() { staticKey = kInitialStaticKey; }
