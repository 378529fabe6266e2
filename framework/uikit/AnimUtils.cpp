#include "framework/uikit/AnimUtils.h"

#include <vector>

namespace TarsinExtra {

engine::AnimationCurve AnimUtils::MakeCurve(int mode, std::span<const float> values) {
  // A group must hold at least a time and a value.
  const std::size_t group = mode >= 2 ? static_cast<std::size_t>(mode) : 2;
  const bool tangents = mode == 4 || mode == 6;
  std::vector<engine::Keyframe> keys;
  for (std::size_t at = 0; at + group <= values.size(); at += group) {
    const float* g = values.data() + at;
    keys.push_back(tangents ? engine::Keyframe(g[0], g[1], g[2], g[3]) : engine::Keyframe(g[0], g[1]));
  }
  return engine::AnimationCurve(std::move(keys));
}

}  // namespace TarsinExtra
