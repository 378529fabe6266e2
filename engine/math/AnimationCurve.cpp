/*
 * Builds and samples a curve over a vector of keys that stays sorted by time. The constructors and
 * SetKeys sort whatever they are given, while AddKey finds the slot by binary search and hands it
 * to InsertAt, and MoveKey erases a key and adds it again. Evaluate depends on that order for its
 * own binary search, so a new way to change the keys has to keep it.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { SortKeys(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  // Evaluate reads only the tangents facing a segment, so the outer two can stay 0. Linear(0, 0,
  // 2, 4) has slope 2, and at time 1 the terms are 0 + 0.5 + 2 - 0.5 = 2.
  return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
  // This constructor leaves both tangents at 0, which gives the slow start and end: from 0 to 1
  // over one second, time 0.25 yields 0.15625.
  return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
  return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN fails every comparison below and would index past the keys.
  if (std::isnan(time)) return time;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after time; time lies inside (front, back), so both
  // neighbours exist.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  // Tested before the arithmetic, because an infinite tangent times a zero weight would give NaN.
  // The jump comes exactly at k1's time, where k1 is no longer the right neighbour.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  // Never zero, even with duplicate times: k0.time <= time < k1.time.
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt on both.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (at != keys_.end() && at->time == key.time) return -1;
  return InsertAt(at, key);
}

int AnimationCurve::AddKey(float time, float value) {
  Keyframe key(time, value);
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (at != keys_.end() && at->time == time) return -1;
  const Keyframe* before = at != keys_.begin() ? &*(at - 1) : nullptr;
  const Keyframe* after = at != keys_.end() ? &*at : nullptr;
  // A key added to an empty curve keeps this flat slope.
  float slope = 0.0f;
  if (before && after) {
    // The new value plays no part here: between (0, 0) and (4, 8) the slope is 2 wherever the key
    // lands. With one neighbour the slope runs from that key to the new one. The neighbours' own
    // tangents are left as they are.
    slope = (after->value - before->value) / (after->time - before->time);
  } else if (before) {
    slope = (value - before->value) / (time - before->time);
  } else if (after) {
    slope = (after->value - value) / (after->time - time);
  }
  key.inTangent = slope;
  key.outTangent = slope;
  return InsertAt(at, key);
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
  if (index < 0 || index >= length()) return -1;
  // Checked before the erase, so a refused move leaves the curve unchanged. The key's own time is
  // allowed, which lets a caller change just its value or tangents.
  for (int i = 0; i < length(); ++i) {
    if (i != index && keys_[static_cast<std::size_t>(i)].time == key.time) return -1;
  }
  keys_.erase(keys_.begin() + index);
  // The index can shift: with keys at 0, 1 and 2, moving the first to 1.5 returns 1.
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  SortKeys();
}

int AnimationCurve::InsertAt(std::vector<Keyframe>::const_iterator at, Keyframe key) {
  // The index is taken before inserting: insertion may reallocate and
  // invalidate every iterator, begin() included.
  const auto index = at - keys_.cbegin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

// Stable, so keys with equal times keep their given order. They are not merged: the segment on the
// left ends at the first of them and the one on the right starts from the last.
void AnimationCurve::SortKeys() { std::stable_sort(keys_.begin(), keys_.end(), ByTime); }

}  // namespace engine
