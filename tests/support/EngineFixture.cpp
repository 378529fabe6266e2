#include "tests/support/EngineFixture.h"

namespace testsupport {

EngineTest::EngineTest() {
  engine::EngineOptions options;
  options.seed = 12345;
  driver_ = std::make_unique<engine::HeadlessDriver>(std::move(options));
}

EngineTest::~EngineTest() = default;

}  // namespace testsupport
