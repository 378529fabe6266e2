/*
 * Builds the headless driver with a constant seed and turns a tap into two injected finger events,
 * each followed by one step.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Fingers.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

EngineTest::EngineTest() {
  engine::EngineOptions options;
  options.seed = 12345;
  driver_ = std::make_unique<engine::HeadlessDriver>(std::move(options));
}

EngineTest::~EngineTest() = default;

void EngineTest::Tap(engine::GameObject* object) {
  // The cast is unchecked, so the object's transform must be a RectTransform.
  auto* rect = static_cast<engine::RectTransform*>(object->transform());
  const auto corners = rect->GetWorldCorners();
  const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  engine::FingerInput::InjectDown(0, centre);
  Step();
  engine::FingerInput::InjectUp(0, centre);
  Step();
}

}  // namespace testsupport
