#pragma once
// AnimUtils::MakeCurve: a curve from a flat list of numbers, one key per
// complete group of `mode` numbers (an incomplete last group is ignored):
//   4  time, value, in tangent, out tangent
//   6  the same plus in and out weights; the engine's curves are unweighted,
//      so the weights are read past and dropped
//   other modes: time and value from the first two numbers of each group

#include <span>

#include "engine/math/AnimationCurve.h"

namespace TarsinExtra {

class AnimUtils {
 public:
  static engine::AnimationCurve MakeCurve(int mode, std::span<const float> values);
};

}  // namespace TarsinExtra
