#pragma once
// Float and integer ranges as authored in configuration assets: the two
// ends a and b in either order, random picks with both ends possible, and
// interpolation.

#include <string>

namespace engine {
class JsonReader;
}

namespace TarsinExtra {

struct RangeFloat {
  float a = 0;
  float b = 0;

  RangeFloat() = default;
  RangeFloat(float aa, float bb) : a(aa), b(bb) {}

  float Min() const { return a < b ? a : b; }
  float Max() const { return a > b ? a : b; }
  // Uniform in [Min, Max] from the engine's shared random generator.
  float Rnd() const;
  // a + (b - a) * i, i clamped to [0, 1].
  float Lerp(float i) const;
  // (x - a) / (b - a) clamped to [0, 1]; 0 when a equals b.
  float InverseLerp(float x) const;
  // "{0:f<decs>} - {1:f<decs>}": 1.50 - 3.00 for (1.5, 3) and 2 decimals.
  std::string ToString(int decs) const;
  std::string ToString() const { return ToString(2); }
};

struct RangeInteger {
  int a = 0;
  int b = 0;

  RangeInteger() = default;
  RangeInteger(int aa, int bb) : a(aa), b(bb) {}

  int Min() const { return a < b ? a : b; }
  int Max() const { return a > b ? a : b; }
  // Uniform in [Min, Max], both included.
  int Rnd() const;
  // a + (b - a) * clamp01(i) rounded half to even, kept within [Min, Max].
  float Evaluate(float i) const;
  // InverseLerp of x over a and b, as RangeFloat.
  float StepVal(float x) const;
  std::string ToString() const;
};

// Fields "a" and "b".
void ReadAsset(engine::JsonReader& in, RangeFloat& out);
void ReadAsset(engine::JsonReader& in, RangeInteger& out);

}  // namespace TarsinExtra
