// Single tweens: values over time, loops, callbacks and their order, kills
// with and without completing, scaled and unscaled time, relative and From
// tweens, rotations, and death with the target object.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vector3;
namespace tweens = engine::tweens;

// TEST_F needs a plain class name and uses it as the suite's name, so this empty class brings the
// shared fixture in under the name TweenTest.
class TweenTest : public testsupport::TweenTest {};

TEST_F(TweenTest, LoopsRunByTheirKind) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> perFrame;  // `value` after each quarter-second frame
  };
  // The last number in each row is one frame after the end, to show that the value rests there. On
  // reaching an inner boundary, Restart shows the start value, hence 0.0 in its fourth frame,
  // while its last loop stays at 1. Yoyo with three loops ends at 1 because an odd number finishes
  // on the way out.
  const std::vector<Case> cases = {
      {LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
      {LoopType::Yoyo, 3, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
      {LoopType::Incremental, 2, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    value = 0;
    int steps = 0, completes = 0;
    engine::Tween tween = ValueTo(1, 1).SetLoops(c.loops, c.type);
    tween.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    std::vector<float> seen;
    for (std::size_t i = 0; i < c.perFrame.size(); ++i) {
      Step(kFrame);
      seen.push_back(value);
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
      EXPECT_NEAR(seen[i], c.perFrame[i], 1e-5f) << "loop type " << static_cast<int>(c.type) << ", frame " << i + 1;
    // The final loop counts as a step as well, so there are as many steps as loops but just one
    // completion.
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsWithTheNextFrame) {
  // The frame's time passed before the tween existed.
  struct Starter : engine::Behaviour {
    std::function<void()> once;
    void Update() override {
      // The exchange empties the member before the call, so the function runs in the first update
      // only and later frames do not add more tweens.
      if (once) std::exchange(once, nullptr)();
    }
  };
  // The tween is made inside the first Step. Its value is still 0 when that frame ends and 0.25
  // after the next, so it is not charged for a frame that was already under way.
  object->AddComponent<Starter>()->once = [this] { ValueTo(1, 1); };
  Step(kFrame);
  EXPECT_FLOAT_EQ(value, 0);
  Step(kFrame);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  engine::Tween tween = ValueTo(1, 0.5f).SetLoops(-1, LoopType::Yoyo);
  int steps = 0;
  tween.OnStepComplete([&] { ++steps; });
  // Forty frames are 10 s, which at 0.5 s a loop gives the 20 steps expected below.
  Run(40, kFrame);
  EXPECT_EQ(steps, 20);
  EXPECT_TRUE(tween.IsPlaying());
  tween.Complete();  // an endless tween has no end to go to
  EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTest, CallbacksRunInTheirOrder) {
  // The delay takes one frame and the two loops take two frames each, so the tween is over in the
  // fifth frame and the sixth must add nothing but its own mark. The delay comes before the first
  // loop only.
  ValueTo(1, 0.5f)
      .SetDelay(0.25f)
      .SetLoops(2)
      .OnStart(Note("start"))
      .OnUpdate(Note("update"))
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  for (int i = 0; i < 6; ++i) Frame();
  // Within a frame, the update comes before the step, the step before the completion and the kill
  // last. The kill callback also runs when a tween ends by itself, not only when it is killed from
  // outside.
  const std::vector<std::string> expected = {
      "start", "update", "|",                                // the delay ends: start values shown
      "update", "|",                                         //
      "update", "step", "|",                                 // the first loop ends
      "update", "|",                                         //
      "update", "step", "complete", "kill", "|",             // the last loop ends
      "|"};
  EXPECT_EQ(events, expected);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirst) {
  struct Case {
    bool complete;
    float expectedValue;
    std::vector<std::string> expectedEvents;
  };
  const std::vector<Case> cases = {
      {false, 0.5f, {"kill"}},
      {true, 1.0f, {"complete", "kill"}},
  };
  for (const Case& c : cases) {
    value = 0;
    events.clear();
    engine::Tween tween = ValueTo(1, 1).SetId(42).OnComplete(Note("complete")).OnKill(Note("kill"));
    // Two frames bring the tween to 0.5, so the cases differ in whether the kill first jumps to
    // the end value of 1.
    Run(2, kFrame);
    EXPECT_EQ(tweens::Kill(42, c.complete), 1);
    EXPECT_FLOAT_EQ(value, c.expectedValue);
    EXPECT_EQ(events, c.expectedEvents);
    EXPECT_FALSE(tween.IsActive());
    Run(4, kFrame);  // a killed tween stays where it was left
    EXPECT_FLOAT_EQ(value, c.expectedValue);
  }
}

TEST_F(TweenTest, KillByIdAndTargetCountsWhatItStopped) {
  struct Host : engine::Behaviour {};
  Host* host = object->AddComponent<Host>();
  float other = 0;
  // Two of the four tweens share the host as id, and the two on the transform differ in that only
  // the move has an id. The first tween has no target object, so only its id can find it.
  ValueTo(1, 1).SetId(host);
  tweens::LocalMove(transform, {4, 0, 0}, 1).SetId(host);
  tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetId("other");
  tweens::Scale(transform, 2.0f, 1);
  Step(kFrame);

  // No id and no target name nothing, not every tween without one.
  EXPECT_EQ(tweens::Kill(nullptr), 0);
  EXPECT_EQ(tweens::KillTarget(nullptr), 0);
  EXPECT_EQ(tweens::Kill(host), 2);
  // A killed tween is no longer found by its id, so the same call now counts 0.
  EXPECT_EQ(tweens::Kill(host), 0);
  EXPECT_EQ(tweens::KillTarget(transform, true), 1);  // the scale; the move was killed by id
  // Only a kill that completes can give the full scale here, since one quarter of the tween has
  // run.
  EXPECT_EQ(transform->localScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(tweens::IsTweening("other"));
  EXPECT_FALSE(tweens::IsTweening(std::string("another")));
  Run(3, kFrame);
  // The kills by host and by transform must leave this tween running: one frame before them and
  // three after make up its full second.
  EXPECT_FLOAT_EQ(other, 1.0f);
  EXPECT_EQ(tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileScaledOnesStandAtTimeScaleZero) {
  float scaled = 0, unscaled = 0;
  int scaledStarts = 0;
  // This tween follows the time scale, while the next one opts out through SetUpdate(true).
  tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .OnStart([&] { ++scaledStarts; });
  tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  engine::Time::SetTimeScale(0);
  Run(2, kFrame);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  // At scale 0 no scaled time passes, so the tween does not even start, whereas the unscaled one
  // covers half its way.
  EXPECT_EQ(scaledStarts, 0);

  engine::Time::SetTimeScale(0.5f);
  Run(2, kFrame);
  // Two more frames complete the unscaled second. The scaled tween gets half of that time, 2 *
  // 0.25 * 0.5 = 0.25 s.
  EXPECT_FLOAT_EQ(unscaled, 1.0f);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
}

TEST_F(TweenTest, StartValuesAreTakenWhenTheDelayEnds) {
  transform->SetLocalPosition({2, 0, 0});
  // Being relative, the end is the start value plus 1, so the moment at which the start is read
  // decides where the tween ends.
  tweens::LocalMove(transform, {1, 0, 0}, 1).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
  Step(kFrame);
  transform->SetLocalPosition({5, 0, 0});  // moved during the delay
  // These frames reach 0.75 s, which is 0.25 s past the delay: 5 + 0.25 = 5.25. Reading the start
  // at creation would have given 2.25.
  Run(2, kFrame);
  EXPECT_EQ(transform->localPosition(), Vector3(5.25f, 0, 0));
  Run(4, kFrame);
  EXPECT_EQ(transform->localPosition(), Vector3(6, 0, 0));
}

TEST_F(TweenTest, FromTweensJumpToTheGivenValueAtOnce) {
  struct Case {
    bool relative;
    float expectedStart;
  };
  for (const Case& c : std::vector<Case>{{false, 10.0f}, {true, 15.0f}}) {
    value = 5;
    // From turns the tween round: it begins at the given value and runs to the one held now.
    // Relative adds the given value to the current one, 5 + 10 = 15. The jump happens within this
    // call, before a frame has passed.
    ValueTo(10, 1).From(c.relative);
    EXPECT_FLOAT_EQ(value, c.expectedStart) << "relative " << c.relative;
    Run(2, kFrame);
    // Halfway between the start and the 5 it returns to: 7.5 for the plain case and 10 for the
    // relative one.
    EXPECT_FLOAT_EQ(value, (c.expectedStart + 5) / 2);
    Run(2, kFrame);
    EXPECT_FLOAT_EQ(value, 5.0f);
  }
}

TEST_F(TweenTest, EasesAndCurvesShapeTheProgress) {
  ValueTo(4, 1).SetEase(Ease::OutQuad);
  Run(2, kFrame);
  EXPECT_FLOAT_EQ(value, 3.0f);  // OutQuad at the midpoint is 0.75

  // The first tween is only halfway and would go on writing to the same value, so it has to go
  // before the curve is tried.
  tweens::KillAll();
  value = 0;
  // The curve rises to 1 at half time and falls back to 0, so the tween reaches its end value of 2
  // in the middle and finishes where it began.
  const engine::AnimationCurve curve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  ValueTo(2, 1).SetEase(curve);
  Run(1, kFrame);
  EXPECT_FLOAT_EQ(value, 2 * curve.Evaluate(0.25f));
  Run(1, kFrame);
  EXPECT_FLOAT_EQ(value, 2.0f);
  Run(2, kFrame);
  EXPECT_FLOAT_EQ(value, 0.0f);  // a curve decides even where the tween ends
}

TEST_F(TweenTest, PartialTweensLeaveTheRestAlone) {
  transform->SetPosition({1, 2, 3});
  // Two tweens write to one position in the same frames. Each may change only its own axis,
  // otherwise the later one would undo the other. At half time x is (1 + 5) / 2 = 3, y is (2 + 0)
  // / 2 = 1 and z keeps its 3.
  tweens::MoveX(transform, 5, 1).SetEase(Ease::Linear);
  tweens::LocalMoveY(transform, 0, 1).SetEase(Ease::Linear);
  engine::Color color(0.2f, 0.4f, 0.6f, 1);
  tweens::ToAlpha(
      transform, [&] { return color; }, [&](const engine::Color& c) { color = c; }, 0, 1)
      .SetEase(Ease::Linear);
  Run(2, kFrame);
  EXPECT_EQ(transform->position(), Vector3(3, 1, 3));  // both axes move side by side
  EXPECT_EQ(color, engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST_F(TweenTest, IntegerTweensRoundHalvesToEven) {
  int count = 0;
  std::vector<int> seen;
  // Ten over two seconds adds 1.25 a frame. The exact halves are 2.5, which becomes 2, and 7.5,
  // which becomes 8; rounding halves upward would give 3 for the first.
  tweens::To<int>([&] { return count; }, [&](int v) { count = v; }, 10, 2.0f).SetEase(Ease::Linear);
  for (int i = 0; i < 8; ++i) {
    Step(kFrame);
    seen.push_back(count);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10}));  // 1.25, 2.5, 3.75, ...
}

TEST_F(TweenTest, RotationsFollowTheirMode) {
  struct Case {
    Vector3 startEuler;
    Vector3 euler;
    engine::RotateMode mode;
    bool relative;
    Vector3 expectedAtQuarter;  // as a rotation
    Vector3 expectedAtEnd;
  };
  using engine::RotateMode;
  // Fast takes the shorter way, so 270 is reached as -90, with -22.5 after a quarter.
  // FastBeyond360 goes the whole way and stands at 67.5. In the relative case a full turn is added
  // to 30: a quarter of it gives 120, and the end, 390, is the same rotation as 30.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 20}, RotateMode::Fast, false, {0, 0, 5}, {0, 0, 20}},
      {{0, 0, -20}, {0, 0, 0}, RotateMode::Fast, false, {0, 0, -15}, {0, 0, 0}},  // the short way, through 345
      {{0, 0, 0}, {0, 0, 270}, RotateMode::Fast, false, {0, 0, -22.5f}, {0, 0, 270}},
      {{0, 0, 0}, {0, 0, 270}, RotateMode::FastBeyond360, false, {0, 0, 67.5f}, {0, 0, 270}},
      {{0, 0, 30}, {0, 0, 360}, RotateMode::FastBeyond360, true, {0, 0, 120}, {0, 0, 30}},
      {{0, 90, 0}, {-360, 0, 0}, RotateMode::LocalAxisAdd, false, {-90, 90, 0}, {0, 90, 0}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    transform->SetLocalEulerAngles(c.startEuler);
    tweens::LocalRotate(transform, c.euler, 1, c.mode).SetRelative(c.relative).SetEase(Ease::Linear);
    Step(kFrame);
    // Rotations are compared by the angle between them because different Euler angles can describe
    // the same one.
    EXPECT_LT(engine::Quaternion::Angle(transform->localRotation(), engine::Quaternion::Euler(c.expectedAtQuarter)),
              0.01f)
        << "case " << i;
    Run(3, kFrame);
    EXPECT_LT(engine::Quaternion::Angle(transform->localRotation(), engine::Quaternion::Euler(c.expectedAtEnd)), 0.01f)
        << "case " << i;
  }
}

TEST_F(TweenTest, ControlsMoveAndHoldTheTween) {
  engine::Tween tween = ValueTo(1, 1);
  // Goto applies the value at once and leaves the tween paused, so the next frame changes nothing
  // until Play is called.
  tween.Goto(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FALSE(tween.IsPlaying());
  Step(kFrame);
  EXPECT_FLOAT_EQ(value, 0.5f);
  tween.Play();
  Step(kFrame);
  EXPECT_FLOAT_EQ(value, 0.75f);
  tween.Pause();
  Step(kFrame);
  EXPECT_FLOAT_EQ(value, 0.75f);
  // Restart rewinds at once and also lifts the pause, as the following frame shows by moving on to
  // 0.25.
  tween.Restart();
  EXPECT_FLOAT_EQ(value, 0.0f);
  Step(kFrame);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);

  // Without this, completing would remove the tween and the Restart below would have nothing left
  // to play.
  tween.SetAutoKill(false);
  tween.Complete();
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(tween.IsActive());  // kept: it can be played again
  EXPECT_TRUE(tween.IsComplete());
  tween.Restart();
  Step(kFrame);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCallingBack) {
  struct Case {
    const char* how;
    bool immediate;
    int expectedUpdates;  // a deferred destroy leaves the object this frame's update
  };
  // The first frame gives one update in both cases. A deferred destroy lets the object live
  // through one more frame, which makes two, while an immediate one leaves no chance for a second.
  for (const Case& c : std::vector<Case>{{"deferred destroy", false, 2}, {"immediate destroy", true, 1}}) {
    engine::GameObject* doomed = engine::GameObject::Create("doomed");
    engine::Transform* target = doomed->transform();
    int updates = 0, others = 0;
    engine::Tween tween = tweens::LocalMove(target, {1, 0, 0}, 1)
                              .OnUpdate([&, target] {
                                ++updates;
                                target->SetLocalScale({2, 2, 2});  // reaches the object: must never run late
                              })
                              .OnComplete([&] { ++others; })
                              .OnKill([&] { ++others; });
    Step(kFrame);
    EXPECT_EQ(updates, 1) << c.how;
    if (c.immediate) {
      engine::DestroyImmediate(doomed);
    } else {
      engine::Destroy(doomed);
    }
    Run(6, kFrame);
    EXPECT_EQ(updates, c.expectedUpdates) << c.how;
    EXPECT_EQ(others, 0) << c.how;
    EXPECT_FALSE(tween.IsActive()) << c.how;
    // The handle outlives the tween, and calls through it must do nothing: neither completing nor
    // killing may bring back the callbacks.
    tween.Complete();
    tween.Kill(true);
    EXPECT_EQ(others, 0) << c.how;
  }
}

TEST_F(TweenTest, ATweenDiesWithTheObjectOfItsIdOrLink) {
  struct Host : engine::Behaviour {};
  for (bool byLink : {false, true}) {
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    int calls = 0;
    // This tween works on a plain float and has no target object, so only the id or the link set
    // below ties it to the host.
    engine::Tween tween = ValueTo(1, 1).OnKill([&] { ++calls; }).OnComplete([&] { ++calls; });
    if (byLink) {
      tween.SetLink(host);
    } else {
      tween.SetId(host);
    }
    Step(kFrame);
    // The id is built while the host is alive and used after its destruction, which asks whether a
    // stale id can still reach the tween.
    const engine::TweenId id(host);
    engine::DestroyImmediate(host->gameObject());
    // No frame has run since the destroy, yet both kills must count 0. Were the tween still found,
    // completing it would move the value to 1 and run the callbacks.
    EXPECT_EQ(tweens::Kill(id, true), 0);
    EXPECT_EQ(tweens::KillAll(true), 0);
    Run(5, kFrame);
    EXPECT_EQ(calls, 0) << "by link " << byLink;
    EXPECT_FLOAT_EQ(value, 0.25f);
    // The fixture's value carries over to the second pass, which has to begin from 0 again to
    // reach 0.25.
    value = 0;
  }
}

TEST_F(TweenTest, TweensOfAnEngineThatShutDownAreDroppedSilently) {
  int calls = 0;
  engine::Tween tween = ValueTo(1, 1).OnKill([&] { ++calls; }).OnComplete([&] { ++calls; });
  Step(kFrame);
  // Shutting down drops the running tween without its kill or completion callback, and the handle
  // kept by the test can still be asked about it.
  engine().Shutdown();
  EXPECT_FALSE(tween.IsActive());
  // Making a tween after the shutdown still returns a handle, and ValueTo calls SetEase on it, so
  // an inert handle has to accept the chained setters.
  EXPECT_FALSE(ValueTo(1, 1).IsActive());  // an inert handle
  EXPECT_EQ(calls, 0);
}

}  // namespace
