// TapTapButton: a series of five taps fires once when all fall within one
// second of the series' first tap.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/uikit/TapTapButton.h"
#include "tests/support/EngineFixture.h"

namespace {

class TapTapButtonTest : public testsupport::EngineTest {};

// A tap more than a second after the first starts a new series with itself as the first tap: in
// the third case 101.05 is late, so the series holds two taps at the end. Firing also ends a
// series, so in the last case the taps from 100.45 to 100.8 make a second full five.
TEST_F(TapTapButtonTest, FiresOnlyForFiveTapsWithinASecondOfTheFirst) {
  struct Case {
    const char* name;
    std::vector<double> taps;  // seconds of the clock
    int fired;
  };
  const std::vector<Case> cases{
      {"five quick taps", {100.0, 100.2, 100.4, 100.6, 100.8}, 1},
      {"five taps over two seconds", {100.0, 100.5, 101.0, 101.5, 102.0}, 0},
      {"window counts from the first tap", {100.0, 100.9, 100.95, 101.05, 101.1}, 0},
      {"a late tap begins the series", {100.0, 101.5, 101.6, 101.7, 101.8, 101.9}, 1},
      {"a sixth tap right after firing starts anew", {100.0, 100.1, 100.2, 100.3, 100.4, 100.45}, 1},
      {"two series back to back", {100.0, 100.1, 100.2, 100.3, 100.4, 100.45, 100.5, 100.6, 100.7, 100.8}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new button for each case keeps an unfinished series from running on into the next one.
    auto* button = engine::GameObject::Create("TapTap")->AddComponent<TapTapButton>();
    double now = 0;
    // Reads now by reference, so each tap is timed by the value assigned just before the click.
    button->clock = [&now] { return now; };
    int fired = 0;
    button->onClick.Add(engine::Delegate<void()>::FromCallable([&fired] { ++fired; }));
    for (double t : c.taps) {
      now = t;
      button->OnPointerClick({});
    }
    EXPECT_EQ(fired, c.fired);
  }
}

}  // namespace
