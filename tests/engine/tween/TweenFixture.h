#pragma once
// A headless engine with one tweened object, a float to tween and a log of
// callbacks, stepped in frames of a quarter second.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

class TweenTest : public EngineTest {
 protected:
  static constexpr double kFrame = 0.25;

  engine::GameObject* object = engine::GameObject::Create("tweened");
  engine::Transform* transform = object->transform();
  float value = 0;
  std::vector<std::string> events;

  std::function<void()> Note(std::string text) {
    return [this, text] { events.push_back(text); };
  }

  // A linear tween of `value` (default eases would hide the timing).
  engine::Tween ValueTo(float end, float duration) {
    return engine::tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(engine::Ease::Linear);
  }

  // Steps one frame and notes the frame's end in the log.
  void Frame() {
    Step(kFrame);
    events.push_back("|");
  }
};

}  // namespace testsupport
