/*
 * Implements random picks, interpolation, text and JSON reading for the two range types. Picks go
 * through Min and Max, so the order of the ends does not matter there, while interpolation runs
 * from a to b and so keeps the authored direction: a range of 5 to 1 falls as i grows.
 */
#include "foundation/ranges/Ranges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/resources/JsonReader.h"
#include "foundation/text/TextFormat.h"

namespace TarsinExtra {

float RangeFloat::Rnd() const { return engine::Random::Range(Min(), Max()); }

float RangeFloat::Lerp(float i) const { return engine::Mathf::Lerp(a, b, i); }

float RangeFloat::InverseLerp(float x) const { return engine::Mathf::InverseLerp(a, b, x); }

std::string RangeFloat::ToString(int decs) const {
  // The format text is itself built by a format: "{{0:f2}} - {{1:f2}}" -> "{0:f2} - {1:f2}".
  const std::string format = TextFormat::Format("{{0:f{0}}} - {{1:f{0}}}", decs);
  return TextFormat::Format(format, a, b);
}

int RangeInteger::Rnd() const {
  // The engine's integer range excludes its upper end; widen in 64 bits so
  // a Max of INT_MAX stays reachable.
  const std::int64_t span = static_cast<std::int64_t>(Max()) - Min() + 1;
  // Max is never below Min, so span is at least 1 and the modulo never divides by zero. For 3 to 5
  // the span is 3, and remainders 0, 1 and 2 give 3, 4 and 5.
  const std::uint64_t draw = engine::Random::Generator().NextUInt() % static_cast<std::uint64_t>(span);
  return static_cast<int>(Min() + static_cast<std::int64_t>(draw));
}

float RangeInteger::Evaluate(float i) const {
  // Computed in double, so b - a cannot overflow int. For 0 to 5 at 0.5 the value 2.5 rounds to 2
  // in the default rounding mode.
  const double v = std::nearbyint(a + (static_cast<double>(b) - a) * engine::Mathf::Clamp01(i));
  return static_cast<float>(std::clamp(v, static_cast<double>(Min()), static_cast<double>(Max())));
}

float RangeInteger::StepVal(float x) const {
  return engine::Mathf::InverseLerp(static_cast<float>(a), static_cast<float>(b), x);
}

std::string RangeInteger::ToString() const { return TextFormat::Format("{0} - {1}", a, b); }

void ReadAsset(engine::JsonReader& in, RangeFloat& out) {
  in.Field("a", out.a);
  in.Field("b", out.b);
}

void ReadAsset(engine::JsonReader& in, RangeInteger& out) {
  in.Field("a", out.a);
  in.Field("b", out.b);
}

}  // namespace TarsinExtra
