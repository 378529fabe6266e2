/*
 * Steps a four-word state and shapes its 32-bit outputs into floats, integers, points and
 * rotations. The static calls share the engine's one generator, so a repeatable result needs the
 * same seed and the same order of calls.
 */
#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"

namespace engine {

void RandomGenerator::Seed(std::uint32_t seed) {
  // The state is spread from the seed so that nearby seeds give unrelated sequences.
  s_[0] = seed;
  for (int i = 1; i < 4; ++i) s_[i] = 1812433253u * (s_[i - 1] ^ (s_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
  // Shifts and xors of zero stay zero, so an all-zero state would yield zeros forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomGenerator::NextUInt() {
  std::uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

float RandomGenerator::Value() {
  constexpr std::uint32_t kMask = 0x7FFFFF;
  // 23 bits fit a float exactly, so the largest draw divides to exactly 1.
  return static_cast<float>(NextUInt() & kMask) / static_cast<float>(kMask);
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, because max - min can overflow an int. For -3 and 2 the span is 5, giving -3 to
  // 1.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + NextUInt() % span);
}

RandomGenerator& Random::Generator() { return Engine::Get().random(); }
void Random::InitState(std::uint32_t seed) { Generator().Seed(seed); }
float Random::value() { return Generator().Value(); }
float Random::Range(float min, float max) { return Generator().Range(min, max); }
int Random::Range(int min, int max) { return Generator().Range(min, max); }

Vector2 Random::insideUnitCircle() {
  const float angle = Range(0.0f, 2 * Mathf::PI);
  // Area grows with the square of the radius, so the root keeps points even: 0.25 gives radius
  // 0.5, which encloses a quarter of the disc.
  const float radius = std::sqrt(value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 2 * Mathf::PI);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube, hence the cube root: 0.125 gives radius 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
  // Uniform over rotations (Shoemake's method).
  const float u1 = value(), u2 = Range(0.0f, 2 * Mathf::PI), u3 = Range(0.0f, 2 * Mathf::PI);
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

}  // namespace engine
