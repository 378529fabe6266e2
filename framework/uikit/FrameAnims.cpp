/*
 * Each animation saves its pose in Begin and restores it in Revert. Pulser, Tilter and Mover set
 * an absolute pose from that saved one and a running clock, so rounding never builds up, while
 * Spinner adds a small turn each step.
 */
#include "framework/uikit/FrameAnims.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace TarsinExtra {

void Pulser::Begin() {
  cachedScale = trans()->localScale();
  t = 0;
}

void Pulser::Revert() {
  if (cachedScale) trans()->SetLocalScale(*cachedScale);
  cachedScale.reset();
}

void Pulser::DoAnim() {
  if (!cachedScale) return;
  // With time 0.8, t = 0.4 gives 1 (full growth) and t = 0.8 gives 0 again.
  const float p = engine::Mathf::PingPong(t / time * 2, 1);
  trans()->SetLocalScale(engine::Vector3::Lerp(*cachedScale, *cachedScale + scale, easeCurve.Evaluate(p)));
  t += deltaTime();
}

void Spinner::Begin() { cachedEul = trans()->localEulerAngles(); }
void Spinner::Revert() { trans()->SetLocalEulerAngles(cachedEul); }
void Spinner::DoAnim() { trans()->Rotate(axis, speed * deltaTime(), space); }

void Tilter::Begin() {
  cachedEul = trans()->localEulerAngles();
  t = 0;
}

void Tilter::Revert() { trans()->SetLocalEulerAngles(cachedEul); }

void Tilter::DoAnim() {
  // The constant turns degrees into radians, so speed is degrees of phase per second: 30 makes one
  // full rock in 12 seconds.
  float a = range * std::sin(t * speed * 0.017453292f);
  if (easing) a *= easeCurve.Evaluate(t * easeTimeMult);
  trans()->SetLocalEulerAngles(cachedEul + axis * a);
  t += deltaTime();
}

void Mover::Begin() { cachedPos = trans()->localPosition(); }

void Mover::Revert() {
  trans()->SetLocalPosition(cachedPos);
  _t = 0;
}

void Mover::DoAnim() {
  _t += deltaTime();
  trans()->SetLocalPosition(cachedPos + targetOffset * easeCurve.Evaluate(Progress()));
}

float Mover::Progress() const {
  if (timeMode == TimeMode::TimeBased) return time != 0 ? engine::Mathf::PingPong(_t, time) / time : 0.0f;
  const engine::Vector3 offset =
      speedSpace == SpeedSpace::World ? trans()->TransformVector(targetOffset) : targetOffset;
  const float length = offset.Magnitude();
  // A zero offset has no length to divide by, so it stays at the start.
  return length != 0 ? engine::Mathf::PingPong(_t * speed, length) / length : 0.0f;
}

}  // namespace TarsinExtra
