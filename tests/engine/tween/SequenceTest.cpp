// Sequences: item timing and callback order, nesting, loops of each kind,
// completing and killing, the rules for adding items, and death with the
// objects the sequence or its items belong to.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Vector3;
namespace tweens = engine::tweens;

// Adds a tween maker that reports its start and completion by name, so that tests can compare one
// flat list of events with the order the sequence should produce.
class SequenceTest : public testsupport::TweenTest {
 protected:
  // The getter and setter hold a reference to target, so the float must outlive the tween. The
  // ease is set to linear so that values can be worked out from elapsed time alone: a tween to 10
  // over 0.5 s stands at 5 after 0.25 s.
  engine::Tween Linear(float& target, float end, float duration, const std::string& name) {
    return tweens::To<float>([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
        .SetEase(Ease::Linear)
        .OnStart(Note(name + " start"))
        .OnComplete(Note(name + " complete"));
  }
};

TEST_F(SequenceTest, ItemsRunAtTheirTimesAndCallbacksInOrder) {
  float a = 0, b = 0, c = 0;
  Sequence s = Sequence::Create();
  // Append and AppendCallback place an item at the current end, Join starts it together with the
  // item appended before, and Insert takes a time from the sequence's start. Inserting c moves the
  // end from 1 to 1.5, which is why the interval of 0.5 reaches 2.
  s.Append(Linear(a, 1, 1, "a"))          // 0 .. 1
      .Join(Linear(b, 10, 0.5f, "b"))     // 0 .. 0.5
      .AppendCallback(Note("at 1"))       // 1
      .Insert(0.5f, Linear(c, 2, 1, "c")) // 0.5 .. 1.5
      .AppendInterval(0.5f)               // to 2
      .AppendCallback(Note("at 2"))
      .InsertCallback(0.25f, Note("at 0.25"))
      .InsertCallback(0, Note("at 0"));
  s.OnStart(Note("sequence start")).OnComplete(Note("sequence complete"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);

  struct Values {
    float a, b, c;
  };
  // One row per quarter-second frame. In the third, at 0.75 s, a is three quarters through, b has
  // rested at 10 since 0.5 s, and c is 0.25 s into its second, so 2 * 0.25 = 0.5.
  const std::vector<Values> expected = {{0.25f, 5, 0}, {0.5f, 10, 0}, {0.75f, 10, 0.5f}, {1, 10, 1},
                                        {1, 10, 1.5f}, {1, 10, 2},    {1, 10, 2},        {1, 10, 2}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Frame();
    EXPECT_FLOAT_EQ(a, expected[i].a) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(b, expected[i].b) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(c, expected[i].c) << "frame " << i + 1;
  }
  // Items due at the same time run in the order they were added: a, b, then the callback at 0. An
  // item ending at 0.5 completes before the one beginning there starts, and c starts in that frame
  // although its value is still 0.
  const std::vector<std::string> expectedEvents = {
      "sequence start", "a start", "b start", "at 0", "at 0.25", "|",  // 0.25
      "b complete", "c start", "|",                            // 0.5
      "|",                                                     // 0.75
      "a complete", "at 1", "|",                               // 1
      "|",                                                     // 1.25
      "c complete", "|",                                       // 1.5
      "|",                                                     // 1.75
      "at 2", "sequence complete", "|"};                       // 2
  EXPECT_EQ(events, expectedEvents);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, TimelineShapes) {
  struct Case {
    const char* what;
    std::function<void(Sequence&, float&)> build;
    std::vector<float> perFrame;
  };
  // The second case eases the time of the whole sequence, not the item: OutQuad at 0.25 is 1 -
  // 0.75 * 0.75 = 0.4375. In the third, the item's own delay adds to the interval before it, so
  // movement begins at 0.25 + 0.25 = 0.5 s and the third frame is halfway through the item.
  const std::vector<Case> cases = {
      {"prepended interval",
       [this](Sequence& s, float& v) { s.Append(Linear(v, 1, 1, "x")).PrependInterval(0.5f); },
       {0, 0, 0.25f, 0.5f, 0.75f, 1}},
      {"eased timeline",
       [this](Sequence& s, float& v) { s.Append(Linear(v, 1, 1, "x")).SetEase(Ease::OutQuad); },
       {0.4375f, 0.75f, 0.9375f, 1}},
      {"delayed item",
       [this](Sequence& s, float& v) { s.AppendInterval(0.25f).Append(Linear(v, 1, 0.5f, "x").SetDelay(0.25f)); },
       {0, 0, 0.5f, 1}},
      {"sequence delay",
       [this](Sequence& s, float& v) { s.Append(Linear(v, 1, 0.5f, "x")).SetDelay(0.5f); },
       {0, 0, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    float v = 0;
    Sequence s = Sequence::Create();
    c.build(s, v);
    for (std::size_t i = 0; i < c.perFrame.size(); ++i) {
      Step(kFrame);
      EXPECT_NEAR(v, c.perFrame[i], 1e-5f) << c.what << ", frame " << i + 1;
    }
    // The items write to v, which goes out of scope with this pass, so the sequence has to be over
    // before the next case begins.
    EXPECT_FALSE(s.IsActive()) << c.what;
  }
}

TEST_F(SequenceTest, APausedSequenceWaitsToBePlayed) {
  float v = 0;
  Sequence s = Sequence::Create();
  s.Append(Linear(v, 1, 1, "x"));
  // Pausing before the first frame also holds back the start callbacks, so the event list stays
  // empty for the whole second of waiting. Once played, the sequence begins at 0, and two frames
  // bring v to 0.5.
  s.Pause();
  Run(4, kFrame);
  EXPECT_FLOAT_EQ(v, 0);
  EXPECT_TRUE(events.empty());
  s.Play();
  Run(2, kFrame);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(SequenceTest, LoopsOfEachKind) {
  struct Case {
    LoopType type;
    std::vector<float> perFrame;
    std::vector<std::string> expectedEvents;
  };
  // The fourth frame lands exactly on the loop boundary. Restart already shows the next loop's
  // start, 0, while Yoyo and Incremental show 1, where their next loop begins. The item's start is
  // noted once in the whole run, and under Yoyo its completion is noted only on the way out.
  const std::vector<Case> cases = {
      // The callback at 0.5 fires on the way out and again on the way back.
      {LoopType::Yoyo,
       {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0},
       {"x start", "mid", "x complete", "step", "mid", "step", "done"}},
      // Each loop starts from the start values again.
      {LoopType::Restart,
       {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1},
       {"x start", "mid", "x complete", "step", "mid", "x complete", "step", "done"}},
      // Each loop goes on from where the last one ended.
      {LoopType::Incremental,
       {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2},
       {"x start", "mid", "x complete", "step", "mid", "x complete", "step", "done"}},
  };
  for (const Case& c : cases) {
    events.clear();
    float v = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(v, 1, 1, "x")).InsertCallback(0.5f, Note("mid"));
    // The step callback fires at the end of each of the two loops, the last one included, where it
    // comes before the completion.
    s.SetLoops(2, c.type).OnStepComplete(Note("step")).OnComplete(Note("done"));
    for (std::size_t i = 0; i < c.perFrame.size(); ++i) {
      Step(kFrame);
      EXPECT_NEAR(v, c.perFrame[i], 1e-5f) << "loop type " << static_cast<int>(c.type) << ", frame " << i + 1;
    }
    EXPECT_EQ(events, c.expectedEvents) << "loop type " << static_cast<int>(c.type);
  }
}

TEST_F(SequenceTest, AnEndlessIncrementalTurnKeepsTurning) {
  Sequence s = Sequence::Create();
  // A loop is one second of turning by 90 degrees and one second of rest. Incremental looping adds
  // the next 90 degrees to where the last loop ended, so the angle stands still in every second
  // second and does not jump back.
  s.Append(tweens::LocalRotate(transform, {0, 0, 90}, 1, engine::RotateMode::FastBeyond360)
               .SetRelative()
               .SetEase(Ease::Linear))
      .AppendInterval(1)
      .SetLoops(-1, LoopType::Incremental)
      .SetId(transform);
  // After seven seconds the fourth turn ends at 360 degrees, written here as 0. Comparing
  // rotations by the angle between them makes the two equal.
  const std::vector<float> zAfterEachSecond = {90, 90, 180, 180, 270, 270, 0, 0, 90};
  for (std::size_t i = 0; i < zAfterEachSecond.size(); ++i) {
    Run(4, kFrame);
    EXPECT_LT(engine::Quaternion::Angle(transform->localRotation(),
                                        engine::Quaternion::Euler(0, 0, zAfterEachSecond[i])),
              0.01f)
        << "after " << i + 1 << " s";
  }
  // The id belongs to the sequence and the kill counts 1, so the turn inside it is not counted
  // separately. With endless loops the sequence would not stop by itself.
  EXPECT_EQ(tweens::Kill(transform), 1);
}

TEST_F(SequenceTest, NestedSequencesHandOverInTurn) {
  // One decal leaves while the next comes in, the way a painter changes layers.
  engine::Transform* leaving = engine::GameObject::Create("leaving")->transform();
  engine::Transform* coming = engine::GameObject::Create("coming")->transform();
  float leavingShape = 0, comingShape = 100;

  Sequence out = Sequence::Create();
  out.Append(tweens::To<float>(leaving, [&] { return leavingShape; }, [&](float v) { leavingShape = v; }, 100.0f, 0.25f))
      .Insert(0.15f, tweens::LocalMove(leaving, {7, 1, 0}, 0.45f));
  // The starting position has to be in place before the move begins, because a tween reads its
  // start value when it starts, not when it is built.
  coming->SetLocalPosition({-7, 1, 0});
  Sequence in = Sequence::Create();
  in.Append(tweens::LocalMove(coming, {0, 0, 0}, 0.45f))
      .Insert(0.3f, tweens::To<float>(coming, [&] { return comingShape; }, [&](float v) { comingShape = v; }, 0.0f,
                                      0.25f));
  // A duration is the latest end among the items, not their sum: 0.15 + 0.45 = 0.6 here and 0.3 +
  // 0.25 = 0.55 below. Appended one after the other they give 1.15.
  EXPECT_FLOAT_EQ(out.Duration(), 0.6f);
  EXPECT_FLOAT_EQ(in.Duration(), 0.55f);

  Sequence handOver = Sequence::Create();
  handOver.Append(out)
      .AppendCallback([&] {
        // Runs at 0.6 s, when both tweens on the leaving object have ended. The outer sequence is
        // not tied to that object by an id, so destroying it here, in the middle of the run, does
        // not end the hand-over.
        engine::DestroyImmediate(leaving->gameObject());
        events.push_back("left");
      })
      .Append(in)
      .AppendCallback(Note("done"));
  EXPECT_FLOAT_EQ(handOver.Duration(), 1.15f);
  EXPECT_TRUE(out.IsNested());

  // At 0.5 s the outgoing shape has been done since 0.25 s, while the incoming sequence waits for
  // 0.6 s and has not touched its own shape.
  Run(2, kFrame);
  EXPECT_FLOAT_EQ(leavingShape, 100);
  EXPECT_FLOAT_EQ(comingShape, 100);
  Run(2, kFrame);
  EXPECT_EQ(events, std::vector<std::string>{"left"});
  // The fifth frame reaches 1.25 s, past the end at 1.15 s, and the values must settle exactly on
  // their targets, not run beyond them.
  Run(1, kFrame);
  EXPECT_EQ(events, (std::vector<std::string>{"left", "done"}));
  EXPECT_EQ(coming->localPosition(), Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(comingShape, 0);
  EXPECT_FALSE(handOver.IsActive());
}

TEST_F(SequenceTest, ASequenceGoesOnWhenANestedTargetDies) {
  engine::GameObject* doomed = engine::GameObject::Create("doomed");
  int doomedUpdates = 0;
  Sequence s = Sequence::Create();
  // The counter is a local of the test, so it can show that the dead item's update callback no
  // longer runs without reaching the destroyed object.
  s.Append(tweens::LocalMove(doomed->transform(), {1, 0, 0}, 1).OnUpdate([&] { ++doomedUpdates; }))
      .Append(Linear(value, 1, 1, "value"))
      .OnComplete(Note("complete"));
  Run(2, kFrame);
  EXPECT_EQ(doomedUpdates, 2);
  engine::DestroyImmediate(doomed);
  // Eight frames make the two seconds of both items. The second item still runs to its end and the
  // sequence completes, although its first item lost its target halfway.
  Run(6, kFrame);
  EXPECT_EQ(doomedUpdates, 2);
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"value start", "value complete", "complete"}));
}

TEST_F(SequenceTest, ASequenceDiesWithTheObjectOfItsId) {
  struct Host : engine::Behaviour {
    int touched = 0;
  };
  Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
  int calls = 0;
  Sequence s = Sequence::Create();
  s.AppendInterval(0.5f).AppendCallback([&, host] {
    ++host->touched;  // would reach a destroyed component
    ++calls;
  });
  // Giving a component as the id also ties the sequence's life to that component's object. One
  // counter serves the timed callback and the kill callback, so a zero at the end shows that
  // neither ran.
  s.SetId(host).OnKill([&] { ++calls; });
  Step(kFrame);
  engine::DestroyImmediate(host->gameObject());
  Run(4, kFrame);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompletingRunsWhatIsLeftAndKillingDoesNot) {
  for (bool complete : {false, true}) {
    events.clear();
    float v = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(v, 1, 1, "x")).AppendCallback(Note("callback")).Append(Linear(value, 3, 1, "y"));
    s.SetId("hand-over").OnComplete(Note("complete")).OnKill(Note("kill"));
    Step(kFrame);
    // Killing with completion plays the rest in timeline order before the kill callback, including
    // the start of y, which had not begun. Without it, v stays at 0.25 and y leaves no event.
    EXPECT_EQ(tweens::Kill("hand-over", complete), 1);
    const std::vector<std::string> expected =
        complete ? std::vector<std::string>{"x start", "x complete", "callback", "y start", "y complete", "complete",
                                            "kill"}
                 : std::vector<std::string>{"x start", "kill"};
    EXPECT_EQ(events, expected) << "complete " << complete;
    EXPECT_FLOAT_EQ(v, complete ? 1.0f : 0.25f);
    // Completing left the fixture's value at 3, and the second pass must not begin from there.
    value = 0;
  }
}

TEST_F(SequenceTest, ItemsAreRefusedOnceTheSequenceRunsOrWhenTakenElsewhere) {
  Sequence running = Sequence::Create();
  running.Append(ValueTo(1, 1));
  Step(kFrame);
  // Refused items are logged and skipped, and the chained calls remain usable. The duration
  // therefore stays at 1, where accepting them would have made it 1 + 1 + 3 = 5.
  running.Append(ValueTo(2, 1)).AppendInterval(3);
  EXPECT_FLOAT_EQ(running.Duration(), 1.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the sequence has already started"));

  engine::Tween started = ValueTo(1, 1);
  Step(kFrame);
  Sequence other = Sequence::Create();
  other.Append(started);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the tween has already started"));
  // A sequence holding itself would have no finite duration, so this is refused too.
  other.Append(other);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a sequence cannot hold itself"));

  engine::Tween nested = ValueTo(1, 1);
  other.Append(nested);
  Sequence third = Sequence::Create();
  third.Append(nested);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the tween is already in a sequence"));
  // Of the three tweens and sequences offered to other, only nested was taken, which gives 1. The
  // third sequence was refused its only item and stays empty, with a duration of 0.
  EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
  EXPECT_FLOAT_EQ(third.Duration(), 0.0f);

  // A nested tween takes no direct kill: its sequence owns its timing, so the call only logs a
  // warning and the tween stays active.
  nested.Kill();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "controlled by its sequence"));
  EXPECT_TRUE(nested.IsActive());
}

}  // namespace
