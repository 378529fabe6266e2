// Handler identity, multicast events and handles that die with their object.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Delegate;
using engine::Event;

// Both methods share a signature, so only the method itself tells their delegates apart. One adds
// and the other subtracts, so a call to the wrong one shows in hits.
struct Counter {
  int hits = 0;
  void Hit(int n) { hits += n; }
  void Other(int n) { hits -= n; }
};

// The two bodies are alike: equality has to come from the function's address.
void FreeHit(int) {}
void FreeOther(int) {}

TEST(DelegateTest, EqualWhenSameMethodOnSameObject) {
  Counter a, b;
  using D = Delegate<void(int)>;
  struct Case {
    D left, right;
    bool equal;
  };
  // A callable has no address to compare, so its identity is that of the delegate made from it.
  // Copies of this one are equal; a second FromCallable with the same lambda text is a different
  // handler.
  const D lambda = D::FromCallable([](int) {});
  const std::vector<Case> cases = {
      {D(&a, &Counter::Hit), D(&a, &Counter::Hit), true},
      {D(&a, &Counter::Hit), D(&b, &Counter::Hit), false},
      {D(&a, &Counter::Hit), D(&a, &Counter::Other), false},
      {D(&FreeHit), D(&FreeHit), true},
      {D(&FreeHit), D(&FreeOther), false},
      {lambda, lambda, true},
      {lambda, D::FromCallable([](int) {}), false},
      {D(), D(), true},
      {D(), D(&FreeHit), false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].left == cases[i].right, cases[i].equal) << i;
}

TEST(DelegateTest, EventRemovesByIdentityAndInvokesOverASnapshot) {
  Counter c;
  Event<int> event;
  event += Delegate<void(int)>(&c, &Counter::Hit);
  // The same handler may be added twice here and then runs twice, giving 2 hits. The removal below
  // takes one of them, so the next call adds 1 and makes 3.
  event += Delegate<void(int)>(&c, &Counter::Hit);
  event.Invoke(1);
  EXPECT_EQ(c.hits, 2);
  event -= Delegate<void(int)>(&c, &Counter::Hit);
  event.Invoke(1);
  EXPECT_EQ(c.hits, 3);

  // A handler that removes itself and adds another: both changes show next time.
  Event<int> chain;
  std::vector<std::string> calls;
  Delegate<void(int)> second = Delegate<void(int)>::FromCallable([&](int) { calls.push_back("second"); });
  // Declared before it is assigned because the lambda names it; the capture by reference sees the
  // finished delegate when it runs.
  Delegate<void(int)> first;
  first = Delegate<void(int)>::FromCallable([&](int) {
    calls.push_back("first");
    chain -= first;
    chain += second;
  });
  chain += first;
  // The first call runs over the list as it stood, so "second" is not called yet though it was
  // just added. The next call finds only "second".
  chain.Invoke(0);
  chain.Invoke(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

class DelegateLifetimeTest : public testsupport::EngineTest {};

struct Listener : engine::Behaviour {
  int hits = 0;
  void OnPing(int) { ++hits; }
};

TEST_F(DelegateLifetimeTest, HandlerOfADestroyedObjectIsDroppedNotCalled) {
  auto* go = engine::GameObject::Create("l");
  auto* l = go->AddComponent<Listener>();
  Event<int> event;
  event += Delegate<void(int)>(l, &Listener::OnPing);
  // Follows the object without keeping it alive. After DestroyImmediate the plain pointer l
  // dangles, so only ref may be asked.
  engine::Ref<Listener> ref(l);
  event.Invoke(0);
  EXPECT_EQ(l->hits, 1);
  engine::DestroyImmediate(go);
  EXPECT_FALSE(ref);
  event.Invoke(0);  // would touch freed memory if the handler were kept
  EXPECT_EQ(event.Count(), 0u);
}

TEST_F(DelegateLifetimeTest, RefTurnsNullOnDestroyAndCastsByType) {
  auto* go = engine::GameObject::Create("x");
  auto* l = go->AddComponent<Listener>();
  engine::Ref<engine::Component> asComponent(l);
  EXPECT_EQ(engine::RefCast<Listener>(asComponent).get(), l);
  // A cast to a type the component does not have gives an empty Ref.
  EXPECT_EQ(engine::RefCast<engine::Transform>(asComponent).get(), nullptr);
  // Destroy waits for the end of the frame, so the Ref holds until Step. Only the component goes:
  // its object stays and can still be queried.
  engine::Destroy(l);
  EXPECT_TRUE(asComponent);
  Step();
  EXPECT_FALSE(asComponent);
  EXPECT_EQ(go->GetComponent<Listener>(), nullptr);
}

}  // namespace
