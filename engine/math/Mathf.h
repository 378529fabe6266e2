#pragma once
// Scalar maths shared by every value type: the constants, clamped and
// unclamped interpolation, angle helpers, and the one guarded float-to-int
// conversion that every rounding in the engine goes through.

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

class Mathf {
 public:
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest positive float (a denormal), not the machine epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  // NaN gives 0, values beyond the int range clamp, others truncate toward zero.
  static constexpr int SaturatingToInt(double v) {
    if (v != v) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
  }
  static constexpr std::int64_t SaturatingToLong(double v) {
    if (v != v) return 0;
    // 2^63 is exact in a double; every double below it fits.
    if (v >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
  }

  static constexpr float Abs(float f) { return f < 0 ? -f : f; }
  static constexpr int Abs(int v) { return v < 0 ? -v : v; }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  static constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  static constexpr float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Halves go to the even neighbour (default rounding mode).
  static float Round(float f) { return std::nearbyint(f); }
  static int FloorToInt(float f) { return SaturatingToInt(std::floor(static_cast<double>(f))); }
  static int CeilToInt(float f) { return SaturatingToInt(std::ceil(static_cast<double>(f))); }
  static int RoundToInt(float f) { return SaturatingToInt(std::nearbyint(static_cast<double>(f))); }

  // Wraps t into [0, length]; a zero length gives NaN.
  static float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
  }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }
  static constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }
  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // Shortest signed difference between two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }
  static float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
  }
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  // Critically damped spring towards target; currentVelocity carries the
  // state between calls.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);

  // Zero and negatives are not powers of two.
  static constexpr bool IsPowerOfTwo(int value) {
    return value > 0 && (static_cast<unsigned>(value) & (static_cast<unsigned>(value) - 1u)) == 0;
  }
  // The smallest power of two >= value; 0 for value <= 0 and for values whose
  // next power of two does not fit in an int.
  static constexpr int NextPowerOfTwo(int value) {
    if (value <= 0 || value > (1 << 30)) return 0;
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
  }
  static int ClosestPowerOfTwo(int value);

  // The sRGB transfer curve (values above 1 use the plain 2.2 power).
  static float GammaToLinearSpace(float value);
  static float LinearToGammaSpace(float value);
};

namespace detail {
// Logs an out-of-range component index; the accessor then answers component 0.
void ReportBadIndex(const char* type, int index);
}  // namespace detail

}  // namespace engine
