#pragma once
// Keyframed float curve: cubic Hermite between neighbouring keys, held at
// the first value before the first key and at the last value after the
// last. An infinite tangent makes a step (the segment keeps its left value).

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  constexpr Keyframe() = default;
  constexpr Keyframe(float keyTime, float keyValue) : time(keyTime), value(keyValue) {}
  constexpr Keyframe(float keyTime, float keyValue, float in, float out)
      : time(keyTime), value(keyValue), inTangent(in), outTangent(out) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line; a single key when the times are equal.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends; a single key when the times are equal.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // 0 for an empty curve.
  float Evaluate(float time) const;

  // Inserts in time order; the index of the new key, or -1 when a key
  // already sits at that time (the curve is unchanged).
  int AddKey(Keyframe key);
  // The new key gets the slope between its neighbours as both tangents.
  int AddKey(float time, float value);
  // Replaces the key at index and re-sorts; the key's new index, or -1 for a
  // bad index or a time taken by another key.
  int MoveKey(int index, Keyframe key);
  void RemoveKey(int index);
  // Sorted by time.
  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  void SortKeys();
  int InsertAt(std::vector<Keyframe>::const_iterator at, Keyframe key);
  std::vector<Keyframe> keys_;
};

}  // namespace engine
