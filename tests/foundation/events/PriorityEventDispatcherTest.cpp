// The dispatcher's ordering of equal priorities, its duplicate refusal,
// dispatch over a copy, pausing, and the scene listener's name matching.

#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventListener.h"
#include "tests/support/EngineFixture.h"

namespace {

using Vantle::EventType;
using Handler = EventDispatcher::Handler;

// Drives the dispatcher with handlers that append their name to a shared list, so that order and
// number of calls can be compared as plain text. Named makes such a handler; DispatchAndTake
// clears the list, dispatches once and returns what was recorded. Registrations are static state
// that a single dispatcher object does not own, so the fixture resets them before and after each
// test. The scene listener is tested through Instance() with a Receiver component in place of
// named handlers.
class DispatcherTest : public testsupport::EngineTest {
 protected:
  DispatcherTest() { EventDispatcher::ResetForTests(); }
  ~DispatcherTest() override { EventDispatcher::ResetForTests(); }

  // A handler that records its name; each name gets its own identity.
  Handler Named(const std::string& name) {
    // The lambda keeps the fixture pointer, so a handler can be called only while its fixture is
    // alive.
    return Handler::FromCallable([this, name](EventType, std::any) { calls.push_back(name); });
  }

  std::vector<std::string> DispatchAndTake(EventType key = EventType::GoldChanged) {
    calls.clear();
    dispatcher.Dispatch(key, {});
    return calls;
  }

  EventDispatcher dispatcher;
  std::vector<std::string> calls;
};

TEST_F(DispatcherTest, EqualPrioritiesArePlacedByTheirPositionInTheList) {
  struct Step {
    std::string name;
    int priority;
    std::vector<std::string> expected;
  };
  // Lower priorities run first, but a newcomer may land on either side of its equals. In the third
  // sequence c at 20 goes after b, yet e at 20 goes before both once d at 30 is in the list.
  const std::vector<std::vector<Step>> sequences = {
      {{"a", 0, {"a"}}, {"b", 0, {"b", "a"}}, {"c", 0, {"c", "b", "a"}}},
      {{"a", 0, {"a"}},
       {"b", 100, {"a", "b"}},
       {"c", 100, {"a", "b", "c"}},
       {"d", 50, {"a", "d", "b", "c"}},
       {"e", 0, {"e", "a", "d", "b", "c"}},
       {"f", 100, {"e", "a", "d", "b", "c", "f"}}},
      {{"a", 10, {"a"}},
       {"b", 20, {"a", "b"}},
       {"c", 20, {"a", "b", "c"}},
       {"d", 30, {"a", "b", "c", "d"}},
       {"e", 20, {"a", "e", "b", "c", "d"}}},
      // Priorities far apart must not overflow the comparison.
      {{"low", -2147483647 - 1, {"low"}}, {"high", 2147483647, {"low", "high"}}, {"mid", 0, {"low", "mid", "high"}}},
  };
  for (std::size_t s = 0; s < sequences.size(); ++s) {
    dispatcher.RemoveAllListeners();
    for (const Step& step : sequences[s]) {
      dispatcher.AddListener(EventType::GoldChanged, Named(step.name), step.priority);
      // Dispatching after each addition, not just at the end, shows which insertion went wrong.
      EXPECT_EQ(DispatchAndTake(), step.expected) << "sequence " << s << " after adding " << step.name;
    }
  }
}

TEST_F(DispatcherTest, ADuplicateHandlerIsRefusedOncePerKeyWithOneWarning) {
  const Handler a = Named("a");
  dispatcher.AddListener(EventType::GoldChanged, a, 0);
  // A different priority does not make it a new listener: the handler and the key decide. The
  // first registration stands, and the same handler under LevelChanged is no duplicate.
  dispatcher.AddListener(EventType::GoldChanged, a, 50);
  dispatcher.AddListener(EventType::LevelChanged, a, 0);
  EXPECT_EQ(DispatchAndTake(EventType::GoldChanged), std::vector<std::string>{"a"});
  EXPECT_EQ(DispatchAndTake(EventType::LevelChanged), std::vector<std::string>{"a"});
  const auto warnings = log.Texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "PriorityEventDispatcher::AddListener : (GoldChanged, lambda) already added");
}

TEST_F(DispatcherTest, HandlersChangingTheListDuringADispatchTakeEffectNextTime) {
  // Declared before it is assigned because the lambda captures it by reference and needs it to
  // remove itself.
  Handler self;
  self = Handler::FromCallable([&](EventType, std::any) {
    calls.push_back("self");
    dispatcher.RemoveListener(EventType::GoldChanged, self);
    dispatcher.AddListener(EventType::GoldChanged, Named("late"), 100);
  });
  dispatcher.AddListener(EventType::GoldChanged, self, 0);
  dispatcher.AddListener(EventType::GoldChanged, Named("after"), 10);
  // The first dispatch runs over the list as it was at the start, self and after, although self
  // has already swapped itself for late at 100. The second sees after at 10, then late.
  EXPECT_EQ(DispatchAndTake(), (std::vector<std::string>{"self", "after"}));
  EXPECT_EQ(DispatchAndTake(), (std::vector<std::string>{"after", "late"}));
}

TEST_F(DispatcherTest, AThrowingHandlerEndsTheDispatchAndReachesTheCaller) {
  dispatcher.AddListener(EventType::GoldChanged, Named("first"), 0);
  dispatcher.AddListener(
      EventType::GoldChanged, Handler::FromCallable([](EventType, std::any) { throw std::runtime_error("handler"); }),
      5);
  dispatcher.AddListener(EventType::GoldChanged, Named("never"), 10);
  // Cleared by hand because Dispatch is called directly here, to let the exception through to
  // EXPECT_THROW.
  calls.clear();
  EXPECT_THROW(dispatcher.Dispatch(EventType::GoldChanged, {}), std::runtime_error);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  // A throw unregisters nobody: the handler that threw and the one it kept from running are both
  // still listed.
  EXPECT_EQ(dispatcher.ListenersOf(EventType::GoldChanged).Count(), 3);
}

TEST_F(DispatcherTest, EventsDispatchedWhilePausedAreDroppedNotReplayed) {
  dispatcher.AddListener(EventType::GoldChanged, Named("a"));
  dispatcher.Paused = true;
  EXPECT_TRUE(DispatchAndTake().empty());
  dispatcher.Paused = false;
  // Has to come before the next DispatchAndTake, which clears the list and would hide a replay
  // caused by unpausing.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(DispatchAndTake(), std::vector<std::string>{"a"});
}

TEST_F(DispatcherTest, ASecondDispatcherKeepsTheFirstOnesListeners) {
  dispatcher.AddListener(EventType::GoldChanged, Named("a"));
  // Constructing another dispatcher must leave the existing registrations alone; the dispatch
  // still goes through the first.
  EventDispatcher other;
  EXPECT_EQ(DispatchAndTake(), std::vector<std::string>{"a"});
}

// Records the event types it hears and fails the test if a payload arrives, since these tests
// dispatch an empty one. It is a Behaviour so that it can sit on an object and be destroyed with
// it.
struct Receiver : engine::Behaviour {
  std::vector<EventType> got;
  void On(EventType type, std::any data) {
    EXPECT_FALSE(data.has_value());
    got.push_back(type);
  }
};

TEST_F(DispatcherTest, SceneListenerMatchesTheMemberNameExactlyWhileSwitchedOn) {
  struct Case {
    std::string name;
    bool hears;
  };
  // Letter case, a doubled letter and a trailing space are each enough to miss the event.
  const std::vector<Case> cases = {{"Bootstraped", true}, {"bootstraped", false}, {"Bootstrapped", false},
                                   {"None", false},       {"", false},            {"Bootstraped ", false}};
  for (const Case& c : cases) {
    EventDispatcher::ResetForTests();
    auto* go = engine::GameObject::Create("listener");
    auto* receiver = go->AddComponent<Receiver>();
    EventListener* listener = nullptr;
    {
      // Holds back waking until the name and the handler are set, so the listener starts fully
      // configured.
      engine::BuildScope scope;
      listener = go->AddComponent<EventListener>();
      listener->eventName = c.name;
      listener->handler += EventListener::Listener::Handler(receiver, &Receiver::On);
    }
    EventDispatcher::Instance().Dispatch(EventType::Bootstraped, {});
    EXPECT_EQ(receiver->got.size(), c.hears ? 1u : 0u) << c.name;
    listener->SetEnabled(false);
    EventDispatcher::Instance().Dispatch(EventType::Bootstraped, {});
    // The count must not move while the listener is off: a matching name goes 1, 1, 2 over the
    // three dispatches, the others stay at 0.
    EXPECT_EQ(receiver->got.size(), c.hears ? 1u : 0u) << c.name;
    listener->SetEnabled(true);
    EventDispatcher::Instance().Dispatch(EventType::Bootstraped, {});
    EXPECT_EQ(receiver->got.size(), c.hears ? 2u : 0u) << c.name;
    engine::DestroyImmediate(go);
  }
  // Names that match no event are ignored silently, and switching off and on again raises no
  // duplicate warning.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(DispatcherTest, AListenerDestroyedWithoutUnsubscribingIsNeverCalled) {
  auto* go = engine::GameObject::Create("gone");
  auto* receiver = go->AddComponent<Receiver>();
  dispatcher.AddListener(EventType::GoldChanged, Handler(receiver, &Receiver::On));
  engine::DestroyImmediate(go);
  dispatcher.Dispatch(EventType::GoldChanged, {});
  // Nothing unsubscribed the receiver, yet its entry must be gone after the dispatch, so dead
  // handlers do not pile up.
  EXPECT_EQ(dispatcher.ListenersOf(EventType::GoldChanged).Count(), 0);
}

}  // namespace

namespace {

TEST_F(DispatcherTest, SelfTestReportsAConsistentList) {
  EventDispatcher::Test();
  const auto lines = log.Texts(engine::LogLevel::Info);
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines[0], "Consistent ? True");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(lines[100].rfind("True - [Listener: Priority=", 0), 0u);
}

}  // namespace
