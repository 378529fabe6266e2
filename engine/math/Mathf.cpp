#include "engine/math/Mathf.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Cheap approximation of exp(-x), good for the small x a frame gives.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot: stop on the target. The velocity is then 0; dividing
  // the zero step by deltaTime would give NaN on a paused (0) frame.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

int Mathf::ClosestPowerOfTwo(int value) {
  if (value <= 1) return 1;
  const int next = NextPowerOfTwo(value);
  if (next == 0) return 1 << 30;
  const int previous = next >> 1;
  return (value - previous) < (next - value) ? previous : next;
}

float Mathf::GammaToLinearSpace(float value) {
  if (value <= 0.04045f) return value / 12.92f;
  if (value < 1.0f) return std::pow((value + 0.055f) / 1.055f, 2.4f);
  return std::pow(value, 2.2f);
}

float Mathf::LinearToGammaSpace(float value) {
  if (value <= 0.0f) return 0.0f;
  if (value <= 0.0031308f) return 12.92f * value;
  if (value < 1.0f) return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
  return std::pow(value, 1.0f / 2.2f);
}

namespace detail {

void ReportBadIndex(const char* type, int index) {
  Debug::LogError(std::string("Invalid ") + type + " index " + std::to_string(index));
}

}  // namespace detail
}  // namespace engine
