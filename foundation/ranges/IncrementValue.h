#pragma once
// IncrementValue: an authored growth rule for values that rise per level,
// f(x) = start + delta * x, start * delta^x or start^(delta * x), optionally
// clamped to a range; also in arbitrary-precision integers.

#include <cstdint>
#include <span>
#include <string>

#include "foundation/ranges/Ranges.h"
#include "foundation/values/BigInteger.h"

namespace engine {
class JsonReader;
template <class E>
struct EnumName;
}  // namespace engine

namespace TarsinExtra {

class IncrementValue {
 public:
  enum class Type { Add = 0, Mult = 1, Pow = 2 };
  enum class ClampType { None = 0, Min = 1, Max = 2, Both = 3 };

  Type type = Type::Add;
  float start = 0;
  float delta = 0;
  ClampType clampType = ClampType::None;
  RangeFloat range;

  float GetValue(int incre) const;
  float ClampValue(float val) const;

  // The value at step incre, truncated toward zero to a whole number and
  // computed exactly on integers where the float form would lose digits.
  BigInteger GetValueBigInt(std::int64_t incre) const;
  // Clamped with the range's ends truncated to integers.
  BigInteger ClampValue(const BigInteger& val) const;

  // "f(x) = 100 + 5*x  , 0 <= f(x) <= 1000" for Add, start 100, delta 5,
  // clamped to both ends of (0, 1000).
  std::string GetFormula() const;
};

// Fields "type", "start", "delta", "clampType" and "range"; the enumerations
// by name ("Add", "Mult", "Pow"; "None", "Min", "Max", "Both").
void ReadAsset(engine::JsonReader& in, IncrementValue& out);
std::span<const engine::EnumName<IncrementValue::Type>> AssetEnumNames(IncrementValue::Type);
std::span<const engine::EnumName<IncrementValue::ClampType>> AssetEnumNames(IncrementValue::ClampType);

}  // namespace TarsinExtra
