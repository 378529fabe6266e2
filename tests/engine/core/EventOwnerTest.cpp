// Event handlers that belong to an owner: they run while it lives and never
// after it is destroyed (deferred or at once, by its object or itself, also
// in the middle of an invocation); Remove(owner) takes all of an owner's
// handlers and no other; a method is added once per owner.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Event;

// A handler interface that is no engine object.
class IPinger {
 public:
  virtual ~IPinger() = default;
  virtual void OnPing(int n) = 0;
};

// Calls are written to a log that outlives the listener, so a call after
// its destruction shows as a line instead of touching freed memory.
class Listener : public engine::Behaviour, public IPinger {
 public:
  std::vector<std::string>* calls = nullptr;
  std::string tag;

  void OnPing(int n) override { calls->push_back(tag + ".ping" + std::to_string(n)); }
  void OnPong(int n) { calls->push_back(tag + ".pong" + std::to_string(n)); }
  void OnPeek(int n) const { calls->push_back(tag + ".peek" + std::to_string(n)); }
};

class EventOwnerTest : public testsupport::EngineTest {
 protected:
  Listener* Make(const std::string& tag) {
    auto* listener = engine::GameObject::Create(tag)->AddComponent<Listener>();
    listener->calls = &calls;
    listener->tag = tag;
    return listener;
  }

  // The calls of one invocation.
  std::vector<std::string> Fire(int n = 1) {
    calls.clear();
    event.Invoke(n);
    return calls;
  }

  Event<int> event;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(EventOwnerTest, HandlersRunWhileTheOwnerLivesAndNeverAfterItIsDestroyed) {
  struct Case {
    const char* name;
    std::function<void(Listener*)> destroy;
    bool deferred;  // Destroy waits for the end of the frame
  };
  const std::vector<Case> cases = {
      {"Destroy the owner", [](Listener* l) { engine::Destroy(l); }, true},
      {"Destroy its object", [](Listener* l) { engine::Destroy(l->gameObject()); }, true},
      {"DestroyImmediate the owner", [](Listener* l) { engine::DestroyImmediate(l); }, false},
      {"DestroyImmediate its object", [](Listener* l) { engine::DestroyImmediate(l->gameObject()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    event.Clear();
    Listener* owner = Make("a");
    event.Add(owner, &Listener::OnPong);
    event.Add(owner, &IPinger::OnPing);  // declared where no lifeline is known
    event.Add(owner, [this](int n) { calls.push_back("a.lambda" + std::to_string(n)); });
    ASSERT_EQ(Fire(), (Calls{"a.pong1", "a.ping1", "a.lambda1"}));

    c.destroy(owner);
    if (c.deferred) {
      EXPECT_EQ(Fire(2), (Calls{"a.pong2", "a.ping2", "a.lambda2"})) << "it lives until the frame ends";
    }
    Step();
    EXPECT_EQ(Fire(3), Calls{});
    EXPECT_EQ(event.Count(), 0u) << "the dead owner's handlers are dropped";
  }
}

TEST_F(EventOwnerTest, AnOwnerDestroyedByItsOwnHandlerMissesTheRestOfThatInvocation) {
  Listener* owner = Make("a");
  Listener* other = Make("b");
  event.Add(owner, [owner](int) { engine::DestroyImmediate(owner->gameObject()); });
  event.Add(owner, &Listener::OnPing);
  event.Add(other, &Listener::OnPing);
  EXPECT_EQ(Fire(), (Calls{"b.ping1"}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventOwnerTest, RemoveByOwnerTakesEveryHandlerItHoldsAndNoOther) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  event.Add(a, &Listener::OnPing);
  event.Add(b, &Listener::OnPing);
  event.Add(a, &Listener::OnPong);
  event.Add(a, &Listener::OnPeek);
  event.Add(a, [this](int) { calls.push_back("a.lambda"); });
  event.Add(b, [this](int) { calls.push_back("b.lambda"); });
  event.Add(Event<int>::Handler::FromCallable([this](int) { calls.push_back("unowned"); }));
  ASSERT_EQ(event.Count(), 7u);

  // Given as a base, the owner is still the whole object.
  event.Remove(static_cast<engine::Component*>(a));
  EXPECT_EQ(Fire(), (Calls{"b.ping1", "b.lambda", "unowned"}));

  event.Remove(a);  // nothing left of a: no change
  event.Remove(b);
  EXPECT_EQ(Fire(), (Calls{"unowned"}));
}

TEST_F(EventOwnerTest, AMethodIsAddedOncePerOwnerAndRemovedByName) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  event.Add(Event<int>::Handler(a, &Listener::OnPing));  // the same handler, made by hand
  event.Add(a, &Listener::OnPing);
  event.Add(a, &Listener::OnPing);
  event.Add(a, &Listener::OnPeek);
  event.Add(a, &Listener::OnPeek);
  event.Add(b, &Listener::OnPing);
  EXPECT_EQ(Fire(), (Calls{"a.ping1", "a.peek1", "b.ping1"}));

  event.Remove(a, &Listener::OnPing);
  EXPECT_EQ(Fire(), (Calls{"a.peek1", "b.ping1"}));
  event.Remove(a, &Listener::OnPeek);
  event.Remove(a, &Listener::OnPong);  // never added: no change
  EXPECT_EQ(Fire(), (Calls{"b.ping1"}));
}

TEST_F(EventOwnerTest, CallablesOfOneOwnerAreEachTheirOwnHandler) {
  Listener* a = Make("a");
  const auto lambda = [this](int n) { calls.push_back("a.lambda" + std::to_string(n)); };
  event.Add(a, lambda);
  event.Add(a, lambda);
  EXPECT_EQ(Fire(), (Calls{"a.lambda1", "a.lambda1"}));

  const Listener* none = nullptr;
  event.Add(none, lambda);
  EXPECT_EQ(event.Count(), 2u) << "a callable without an owner to die with is refused";
}

}  // namespace
