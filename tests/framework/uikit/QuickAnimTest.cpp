// The animation behaviours: poses at sample times, the restore when switched
// off (no drift over repeated switching), one Begin per TurnOn, the
// tween-based members' kills, fixed steps, the pop-open view, curves from
// number lists and the transition overlay's order of work.

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/uikit/AnimUtils.h"
#include "framework/uikit/AnimateView.h"
#include "framework/uikit/FrameAnims.h"
#include "framework/uikit/Rotator.h"
#include "framework/uikit/TransitionOverlay.h"
#include "framework/uikit/TweenAnims.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;
using namespace TarsinExtra;

// The expected poses below are worked out for this frame length. 0.1 is not exact in binary, so
// poses reached over several frames are compared with a tolerance.
constexpr double kFrame = 0.1;

// The helpers are public because the case lambdas call MakeOff through a QuickAnimTest reference,
// where access from the derived test class to protected members would be refused.
class QuickAnimTest : public testsupport::EngineTest {
 public:
  // A component made switched off, so its first Begin comes from the test.
  template <class T>
  T* MakeOff(const std::string& name = "Anim") {
    engine::BuildScope scope;
    T* anim = engine::GameObject::CreateWith<engine::RectTransform>(name)->AddComponent<T>();
    // Must happen while the build scope is still open, that is before the function returns, so
    // that the component is already off when its building ends.
    anim->SetEnabled(false);
    return anim;
  }
  void Frames(int n) { Run(n, kFrame); }
};

// Compares component by component and does not wrap angles: 360 and 0 degrees count as different.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(QuickAnimTest, PulserBreathesAndReturnsToItsOwnScaleWithoutDrift) {
  auto* pulser = MakeOff<Pulser>();
  // Set before the switch-on and different from 1, so the pulse has to work relative to the
  // object's own scale and give that scale back.
  pulser->transform()->SetLocalScale({2, 2, 2});
  pulser->SetEnabled(true);
  // p = pingpong(t / 0.8 * 2, 1), t of the step before; 0.1 s frames.
  const std::vector<float> expected{2.0f, 2.0375f, 2.075f, 2.1125f, 2.15f, 2.1125f};
  // At i = 1, t is 0.1, so p = 0.25 and the scale is 2 + 0.15 * 0.25 = 2.0375. p reaches 1 at i =
  // 4 (2.15) and is back at 0.75 for i = 5.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Frames(1);
    EXPECT_NEAR(pulser->transform()->localScale().x, expected[i], 1e-4) << "frame " << i;
  }
  // The switch-offs come after 6, 2, 3, 4 and 5 frames, so they catch different phases of the
  // pulse. If a half-grown scale were taken as the new own scale, the error would build up and the
  // exact comparison would fail.
  for (int round = 0; round < 5; ++round) {
    pulser->SetEnabled(false);
    EXPECT_EQ(pulser->transform()->localScale(), Vector3(2, 2, 2)) << "round " << round;
    pulser->SetEnabled(true);
    Frames(round + 2);
  }
  pulser->TurnOff(false);  // no explicit revert: the switch-off hook still restores
  EXPECT_EQ(pulser->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(QuickAnimTest, FrameMembersFollowTheirFormulas) {
  struct Case {
    const char* name;
    std::function<QuickAnimBase*(QuickAnimTest&)> make;
    int frames;
    std::function<Vector3(engine::Transform*)> read;
    Vector3 expected;
  };
  auto euler = [](engine::Transform* t) { return t->localEulerAngles(); };
  auto position = [](engine::Transform* t) { return t->localPosition(); };
  // The spinner turns 90 * 0.1 = 9 degrees a frame, 27 after three. The tilter needs 4 frames to
  // show the pose of 0.3 s, since its first frame uses time 0. The timed mover at 13 frames has
  // passed its turning point at 1 by 0.3 and is back at 0.7.
  const std::vector<Case> cases{
      {"spinner, 90 degrees a second", [](QuickAnimTest& f) { return f.MakeOff<Spinner>(); }, 3, euler, {0, 0, 27}},
      {"tilter, 10 * sin(t * 30 degrees)", [](QuickAnimTest& f) { return f.MakeOff<Tilter>(); }, 4, euler,
       {0, 0, 10 * std::sin(0.3f * 30 * 0.017453292f)}},
      {"mover by time, out", [](QuickAnimTest& f) {
         auto* m = f.MakeOff<Mover>();
         m->timeMode = Mover::TimeMode::TimeBased;
         return m;
       }, 3, position, {0, 0.3f, 0}},
      {"mover by time, back", [](QuickAnimTest& f) {
         auto* m = f.MakeOff<Mover>();
         m->timeMode = Mover::TimeMode::TimeBased;
         return m;
       }, 13, position, {0, 0.7f, 0}},
      {"mover by speed, world length of a scaled object", [](QuickAnimTest& f) {
         auto* m = f.MakeOff<Mover>();
         m->transform()->SetLocalScale({2, 2, 2});
         return m;
       }, 1, position, {0, 0.2f, 0}},
      {"mover by speed, local length", [](QuickAnimTest& f) {
         auto* m = f.MakeOff<Mover>();
         m->transform()->SetLocalScale({2, 2, 2});
         // The same speed gives 0.4 when measured in local length, but 0.2 as world length,
         // because the object's scale of 2 halves it.
         m->speedSpace = Mover::SpeedSpace::Local;
         return m;
       }, 1, position, {0, 0.4f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuickAnimBase* anim = c.make(*this);
    // Read before the switch-on, so the last check compares with the pose the object really had
    // and not with an assumed zero.
    const Vector3 start = c.read(anim->transform());
    anim->SetEnabled(true);
    Frames(c.frames);
    ExpectNear(c.read(anim->transform()), c.expected);
    anim->SetEnabled(false);
    ExpectNear(c.read(anim->transform()), start);
    engine::DestroyImmediate(anim->gameObject());
  }
}

TEST_F(QuickAnimTest, RotatorTurnsByRotaryTimesSpeedTimesAHundred) {
  auto* rotator = engine::GameObject::Create("Rotator")->AddComponent<Rotator>();
  rotator->rotary = {0, 0, 1};
  rotator->speed = 0.5f;
  // 1 * 0.5 * 100 gives 50 degrees a second, so 0.3 s turn it by 15.
  Frames(3);
  ExpectNear(rotator->transform()->localEulerAngles(), {0, 0, 15});
}

TEST_F(QuickAnimTest, FixedStepsRunOnGameTimeAndMeasureInTheChosenTime) {
  struct Case {
    const char* name;
    float timeScale;
    bool realtime;
    // Length of the frame before the time scale is applied; 0.1 at half speed is 0.05 s of game
    // time.
    double frame;
    float degrees;  // after one frame: two fixed steps of 0.02 s of game time, or none
  };
  // 0.05 s of game time holds two steps of 0.02, with 0.01 left over, hence 90 * 0.04. At half
  // speed a step of 0.02 game seconds lasts 0.04 unscaled seconds, so two of them measure 0.08.
  // While paused no game time passes, so no step runs, even with `realtime` set.
  const std::vector<Case> cases{
      {"game time", 1, false, 0.05, 90 * 0.04f},
      {"paused", 0, false, 0.05, 0},
      {"paused, unscaled", 0, true, 0.05, 0},
      {"half speed", 0.5f, false, 0.1, 90 * 0.04f},
      {"half speed, unscaled", 0.5f, true, 0.1, 90 * 0.08f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* spinner = MakeOff<Spinner>();
    spinner->fixedUpdate = true;
    spinner->realtime = c.realtime;
    spinner->SetEnabled(true);
    engine::Time::SetTimeScale(c.timeScale);
    Run(1, c.frame);
    ExpectNear(spinner->transform()->localEulerAngles(), {0, 0, c.degrees}, 1e-3f);
    // The time scale is global, so it goes back to 1 before the next row builds its spinner.
    engine::Time::SetTimeScale(1);
    engine::DestroyImmediate(spinner->gameObject());
  }
}

// A second Begin would take the scale of 0, set by the first, as the object's own, and the zoom
// would end at 0. The scale of 1.5 and the start count of 1 both guard against that.
TEST_F(QuickAnimTest, TurnOnBeginsOnceSoAZoomEndsAtItsOwnScale) {
  auto* zoomer = MakeOff<Zoomer>();
  zoomer->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
  int started = 0;
  int completed = 0;
  zoomer->onStart.Add(engine::Delegate<void()>::FromCallable([&] { ++started; }));
  zoomer->onComplete.Add(engine::Delegate<void()>::FromCallable([&] { ++completed; }));
  zoomer->TurnOn();
  // The zero scale is applied inside TurnOn, before a frame has run, so the object does not flash
  // at full size.
  EXPECT_EQ(zoomer->transform()->localScale(), Vector3(0, 0, 0));
  Frames(5);
  ExpectNear(zoomer->transform()->localScale(), {1.5f, 1.5f, 1.5f});
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 1);
  zoomer->TurnOn();  // already on: nothing
  ExpectNear(zoomer->transform()->localScale(), {1.5f, 1.5f, 1.5f});
}

TEST_F(QuickAnimTest, ZoomerRevertRestoresOnlyWhenItStoppedARunningZoom) {
  auto* zoomer = MakeOff<Zoomer>();
  zoomer->SetEnabled(true);
  Frames(2);
  // Makes sure the zoom is still running after two frames; otherwise the restore below would prove
  // nothing.
  ASSERT_LT(zoomer->transform()->localScale().x, 1.0f);
  zoomer->SetEnabled(false);
  EXPECT_EQ(zoomer->transform()->localScale(), Vector3(1, 1, 1));

  zoomer->SetEnabled(true);
  Frames(5);
  // Stands for other code that changes the scale once the zoom is over. Switching off must then
  // leave 3 alone and not put back the old 1.
  zoomer->transform()->SetLocalScale({3, 3, 3});  // moved on after the zoom
  zoomer->SetEnabled(false);
  EXPECT_EQ(zoomer->transform()->localScale(), Vector3(3, 3, 3));
}

TEST_F(QuickAnimTest, GliderSwitchedOffMidGlideStaysWhereItStarted) {
  auto* glider = MakeOff<Glider>();
  glider->offset = {0, 100, 0};
  glider->SetEnabled(true);
  Frames(2);
  // Proves that the glide was well under way, so the return to 0 is a real restore.
  ASSERT_GT(glider->transform()->localPosition().y, 10.0f);
  glider->SetEnabled(false);
  EXPECT_EQ(glider->transform()->localPosition(), Vector3(0, 0, 0));
  // More frames after the switch-off show that the tween was killed; a live one would move the
  // object again.
  Frames(5);
  EXPECT_EQ(glider->transform()->localPosition(), Vector3(0, 0, 0));

  // Set while the glider is off, so the next switch-on picks it up and swaps the ends of the
  // glide: it starts at 100 and finishes at 0.
  glider->from = true;  // jumps to the offset and glides home
  glider->SetEnabled(true);
  EXPECT_EQ(glider->transform()->localPosition(), Vector3(0, 100, 0));
  Frames(5);
  ExpectNear(glider->transform()->localPosition(), {0, 0, 0});
}

TEST_F(QuickAnimTest, FadersFadeAndRestoreTheirAlpha) {
  struct Case {
    const char* name;
    std::function<QuickAnimBase*(engine::GameObject*)> add;
    std::function<float(engine::GameObject*)> alpha;
  };
  const std::vector<Case> cases{
      {"graphic",
       [](engine::GameObject* go) {
         go->AddComponent<engine::Image>();
         return go->AddComponent<Fader>();
       },
       [](engine::GameObject* go) { return go->GetComponent<engine::Image>()->color.a; }},
      {"canvas group",
       [](engine::GameObject* go) {
         go->AddComponent<engine::CanvasGroup>();
         return go->AddComponent<CanvasGroupFader>();
       },
       [](engine::GameObject* go) { return go->GetComponent<engine::CanvasGroup>()->alpha; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = nullptr;
    QuickAnimBase* fader = nullptr;
    {
      // The thing to fade and its fader are built in one scope, and the fader is disabled before
      // that scope closes, so the fade starts at the explicit switch-on below.
      engine::BuildScope scope;
      go = engine::GameObject::CreateWith<engine::RectTransform>("Faded");
      fader = c.add(go);
      fader->SetEnabled(false);
    }
    fader->SetEnabled(true);
    Frames(6);  // the tween advances from the frame after it was made: 0.5 of 1 s
    // The tolerance is a little over 0.1, the share of one frame in a 1 s fade, so an offset of a
    // single frame is accepted.
    EXPECT_NEAR(c.alpha(go), 0.5f, 0.11f);
    fader->SetEnabled(false);
    EXPECT_EQ(c.alpha(go), 1.0f);
    // As with the glider, the extra frames would reveal a tween that outlived the switch-off.
    Frames(3);
    EXPECT_EQ(c.alpha(go), 1.0f);
    engine::DestroyImmediate(go);
  }
  // Without anything to fade there is nothing to do or restore.
  auto* lone = MakeOff<Fader>("Lone");
  lone->SetEnabled(true);
  Frames(2);
  lone->SetEnabled(false);
  // With no target there was no alpha to remember, and the empty optional tells this apart from a
  // remembered alpha of 0.
  EXPECT_FALSE(lone->cachedAlpha.has_value());
}

TEST_F(QuickAnimTest, RollerTurnsPausesAndTurnsOnFromWhereItStopped) {
  auto* roller = MakeOff<Roller>();
  roller->angle = {0, 0, 60};
  roller->singleDuration = 0.5f;
  roller->interval = 0.5f;
  roller->ease = engine::Ease::Linear;
  roller->realtime = true;
  // With game time stopped, any turn must come from unscaled time, which `realtime` asks for.
  engine::Time::SetTimeScale(0);
  roller->SetEnabled(true);
  // One cycle is 0.5 s of turning and 0.5 s of rest. 0.8 s falls in the first rest at 60 degrees,
  // and the 1.8 s reached below fall in the second at 120.
  Frames(8);  // into the first pause
  ExpectNear(roller->transform()->localEulerAngles(), {0, 0, 60}, 1e-3f);
  Frames(10);  // into the second pause
  ExpectNear(roller->transform()->localEulerAngles(), {0, 0, 120}, 1e-3f);
  // Goes back to the angle from before the switch-on, 0, and not to the 60 where the last turn
  // began.
  roller->SetEnabled(false);
  ExpectNear(roller->transform()->localEulerAngles(), {0, 0, 0}, 1e-3f);
  Frames(5);
  ExpectNear(roller->transform()->localEulerAngles(), {0, 0, 0}, 1e-3f);
}

// Counts how often an opening is reported as finished, which the scale alone cannot show.
class CountingView : public AnimateView {
 public:
  void OnShown() override { ++shown; }
  int shown = 0;
};

TEST_F(QuickAnimTest, AnimateViewOpensOnUnscaledTimeAndAReopenCompletesTheFirst) {
  auto* view = engine::GameObject::Create("View")->AddComponent<CountingView>();
  // Starts inactive so that Open itself has to activate the object.
  view->gameObject()->SetActive(false);
  engine::Time::SetTimeScale(0);
  view->Open();
  EXPECT_TRUE(view->gameObject()->activeSelf());
  EXPECT_EQ(view->transform()->localScale(), Vector3(0, 0, 0));
  Frames(2);
  // Shows that the opening moves at a time scale of 0 and is still in progress when Open is called
  // again.
  ASSERT_GT(view->transform()->localScale().x, 0.0f);
  // The second Open finishes the running animation, which reports OnShown at once, and then starts
  // over from scale 0. Merely killing the first would lose its report and leave the final count at
  // 1.
  view->Open();
  EXPECT_EQ(view->shown, 1);  // the first open was completed
  EXPECT_EQ(view->transform()->localScale(), Vector3(0, 0, 0));
  Frames(4);
  ExpectNear(view->transform()->localScale(), {1, 1, 1});
  EXPECT_EQ(view->shown, 2);
  view->Close();
  EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST(AnimUtilsTest, MakeCurveReadsOneKeyPerCompleteGroup) {
  struct Case {
    const char* name;
    // How many numbers make up one key in the flat list.
    int mode;
    std::vector<float> values;
    std::vector<engine::Keyframe> keys;
  };
  // A trailing incomplete group is dropped, like the lone 2 in the first row. Width 6 uses the
  // first four numbers of a group and skips the two 9s, width 3 skips each 99, and width 0 is read
  // as pairs.
  const std::vector<Case> cases{
      {"pairs, a stray number", 2, {0, 0, 1, 1, 2}, {{0, 0}, {1, 1}}},
      {"with tangents", 4, {0, 1, 2, 3, 4, 5, 6, 7}, {{0, 1, 2, 3}, {4, 5, 6, 7}}},
      {"with weights", 6, {0, 1, 2, 3, 9, 9, 1, 2, 3, 4, 9, 9, 5}, {{0, 1, 2, 3}, {1, 2, 3, 4}}},
      {"other width: time and value", 3, {0, 1, 99, 2, 3, 99}, {{0, 1}, {2, 3}}},
      {"no width", 0, {0, 1, 2, 3}, {{0, 1}, {2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::AnimationCurve curve = AnimUtils::MakeCurve(c.mode, c.values);
    // An assertion, since the loop below indexes the curve's keys by the expected count.
    ASSERT_EQ(curve.keys().size(), c.keys.size());
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(curve.keys()[i].time, c.keys[i].time);
      EXPECT_EQ(curve.keys()[i].value, c.keys[i].value);
      EXPECT_EQ(curve.keys()[i].inTangent, c.keys[i].inTangent);
      EXPECT_EQ(curve.keys()[i].outTangent, c.keys[i].outTangent);
    }
  }
}

// ---- transition overlay ----

class FadeOverlay : public TransitionOverlay {
 public:
  // The list is borrowed, so it must outlive the overlay's calls; the tests pass the fixture's
  // `trace`.
  explicit FadeOverlay(std::vector<std::string>* log) : log_(log) {}

 protected:
  void Setup() override { log_->push_back("setup"); }
  void OnStartTransition() override { log_->push_back("start"); }
  void OnEndTransition() override { log_->push_back("end"); }
  std::unique_ptr<engine::Routine> TransitionIn(float time, bool) override { return Frames("in", time); }
  std::unique_ptr<engine::Routine> TransitionOut(float time, bool) override { return Frames("out", time); }

 private:
  // Notes its name on each of `time` * 10 frames.
  std::unique_ptr<engine::Routine> Frames(std::string name, float time) {
    // Adding 0.5 rounds to the nearest whole frame, so a product just below 2 is not cut to 1: 0.2
    // s gives 2 frames and 0.1 s gives 1.
    int left = static_cast<int>(time * 10 + 0.5f);
    return std::make_unique<engine::FunctionRoutine>([this, name, left]() mutable {
      // Tested before the countdown: with 2 left, two calls note the name and the third finishes.
      // A time of 0 finishes at once and leaves no note.
      if (left-- <= 0) return engine::WaitInstruction::Finish();
      log_->push_back(name);
      return engine::WaitInstruction::NextFrame();
    });
  }
  std::vector<std::string>* log_;
};

class TransitionOverlayTest : public QuickAnimTest {
 protected:
  // The current overlay is static state that outlives a test, so it is reset on both sides; a
  // leftover would make the next overlay count as a second one.
  TransitionOverlayTest() { TransitionOverlay::ResetForTests(); }
  ~TransitionOverlayTest() override { TransitionOverlay::ResetForTests(); }
  std::vector<std::string> trace;
};

TEST_F(TransitionOverlayTest, RunsItsStagesInOrderOnUnscaledTime) {
  auto* overlay = engine::GameObject::Create("Overlay")->AddComponent<FadeOverlay>(&trace);
  EXPECT_EQ(TransitionOverlay::Current(), overlay);
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
  engine::Time::SetTimeScale(0);
  overlay->Transition(
      [this]() -> std::unique_ptr<engine::Routine> {
        trace.push_back("work");
        return nullptr;
      },
      0.2f, 0.1f, 0.25f, 0, true);
  EXPECT_TRUE(overlay->Transitioning);
  // Called while the first is running, so it is turned down with a log line. Its empty work
  // function is not run, and the trace keeps a single "start".
  overlay->Transition({}, 0, 0, 0, 0, true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Already transitioning"));
  // The stages and the 0.25 s add up to 0.55 s, so 1.2 s of frames leave room for the changes
  // between them.
  Frames(12);
  EXPECT_EQ(trace, (std::vector<std::string>{"setup", "start", "in", "in", "work", "out", "end"}));
  EXPECT_FALSE(overlay->Transitioning);
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(TransitionOverlayTest, ASecondOverlayDestroysItselfAndTheFirstStaysCurrent) {
  auto* first = engine::GameObject::Create("First")->AddComponent<FadeOverlay>(&trace);
  // The second overlay must give way before its Setup runs, which is why the trace below holds one
  // "setup" and not two.
  engine::GameObject::Create("Second")->AddComponent<FadeOverlay>(&trace);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "There can only be one TransitionOverlay"));
  EXPECT_EQ(TransitionOverlay::Current(), first);
  EXPECT_EQ(trace, (std::vector<std::string>{"setup"}));
  // Destroying the current overlay also has to clear the static pointer, or Current would return a
  // dead object.
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(TransitionOverlay::Current(), nullptr);
}

}  // namespace
