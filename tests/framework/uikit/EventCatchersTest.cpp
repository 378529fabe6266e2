// The contact and trigger catchers: each raises its enter, stay and exit
// events from the physics step, with the other collider (or the record
// naming it), and only its own kind of pair.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/uikit/EventCatchers.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Trace = std::vector<std::string>;

// The returned delegate refers to `trace` and copies `what` and `name`, so the trace must outlive
// the catcher it is bound to. The argument is turned into text during the call, which matters for
// record arguments passed by reference: nothing of the record is kept afterwards.
template <class Arg>
engine::Delegate<void(Arg)> Write(Trace& trace, std::string what, std::function<std::string(Arg)> name) {
  return engine::Delegate<void(Arg)>::FromCallable(
      [&trace, what, name](Arg arg) { trace.push_back(what + " " + name(arg)); });
}

// A null collider gives the text "null", so a missing partner shows up as a mismatch in the trace
// and not as a crash.
std::string ObjectName(const engine::Component* c) { return c ? c->gameObject()->name() : std::string("null"); }

// Binds the three events of catcher type C to the trace.
template <class C, class Arg>
void Bind(C* catcher, Trace& trace, std::function<std::string(Arg)> name, engine::Event<Arg> C::*enter,
          engine::Event<Arg> C::*stay, engine::Event<Arg> C::*exit) {
  (catcher->*enter).Add(Write<Arg>(trace, "enter", name));
  (catcher->*stay).Add(Write<Arg>(trace, "stay", name));
  (catcher->*exit).Add(Write<Arg>(trace, "exit", name));
}

// One row per catcher type. `attach` hides the concrete catcher and argument types, so one loop
// can drive contacts and triggers in both dimensions.
struct Case {
  const char* name;
  bool twoD;
  bool trigger;
  // Puts the catcher on `go` and binds its events to `trace`.
  std::function<void(GameObject* go, Trace& trace)> attach;
};

using TarsinExtra::EventCatcherCollision;
using TarsinExtra::EventCatcherCollision2D;
using TarsinExtra::EventCatcherTrigger;
using TarsinExtra::EventCatcherTrigger2D;

// The name strings double as keys: the pairing test compares them with its `heard` column, so a
// rename here must be made there too. The lambdas capture nothing, so building the table at
// start-up touches no engine object.
const std::vector<Case> kCases = {
    {"EventCatcherCollision", false, false,
     [](GameObject* go, Trace& trace) {
       // The template arguments are spelled out because a lambda does not let the compiler deduce
       // `Arg` through the std::function parameter. Contact events pass a record, so the name is
       // read from its collider.
       Bind<EventCatcherCollision, const engine::Collision&>(
           go->AddComponent<EventCatcherCollision>(), trace,
           [](const engine::Collision& c) { return ObjectName(c.collider.get()); },
           &EventCatcherCollision::onCollisionEnter, &EventCatcherCollision::onCollisionStay,
           &EventCatcherCollision::onCollisionExit);
     }},
    {"EventCatcherCollision2D", true, false,
     [](GameObject* go, Trace& trace) {
       Bind<EventCatcherCollision2D, const engine::Collision2D&>(
           go->AddComponent<EventCatcherCollision2D>(), trace,
           [](const engine::Collision2D& c) { return ObjectName(c.collider.get()); },
           &EventCatcherCollision2D::onCollisionEnter, &EventCatcherCollision2D::onCollisionStay,
           &EventCatcherCollision2D::onCollisionExit);
     }},
    {"EventCatcherTrigger", false, true,
     [](GameObject* go, Trace& trace) {
       // Trigger events hand over the other collider itself, with no record around it, so `Arg` is
       // a plain pointer here.
       Bind<EventCatcherTrigger, engine::Collider*>(
           go->AddComponent<EventCatcherTrigger>(), trace, [](engine::Collider* c) { return ObjectName(c); },
           &EventCatcherTrigger::onTriggerEnter, &EventCatcherTrigger::onTriggerStay,
           &EventCatcherTrigger::onTriggerExit);
     }},
    {"EventCatcherTrigger2D", true, true,
     [](GameObject* go, Trace& trace) {
       Bind<EventCatcherTrigger2D, engine::Collider2D*>(
           go->AddComponent<EventCatcherTrigger2D>(), trace, [](engine::Collider2D* c) { return ObjectName(c); },
           &EventCatcherTrigger2D::onTriggerEnter, &EventCatcherTrigger2D::onTriggerStay,
           &EventCatcherTrigger2D::onTriggerExit);
     }},
};

class EventCatchersTest : public testsupport::EngineTest {
 protected:
  // A unit box of the case's dimension; the trigger flag and the body as asked.
  GameObject* Box(const std::string& name, bool twoD, Vector3 position, bool trigger, bool body) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    if (twoD) {
      // The 2D collider takes the flag as a field, the 3D one through a setter, hence the separate
      // branches.
      go->AddComponent<engine::BoxCollider2D>()->isTrigger = trigger;
      if (body) go->AddComponent<engine::Rigidbody2D>();
    } else {
      go->AddComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
      if (body) go->AddComponent<engine::Rigidbody>();
    }
    return go;
  }

  // Clears first, so the returned copy holds just what this one step raised and each expectation
  // can name a single event.
  Trace Frame() {
    trace.clear();
    Step();
    return trace;
  }

  // The delegates bound by the first test refer to this member. Clearing it between frames keeps
  // the object in place, so they stay valid.
  Trace trace;
};

TEST_F(EventCatchersTest, EachCatcherRaisesItsEventsWithTheOtherCollider) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The trigger flag goes on the zone alone and the body on the visitor alone, so one trigger
    // side and one moving side must be enough to form the pair.
    GameObject* zone = Box("Zone", c.twoD, Vector3::zero, c.trigger, false);
    c.attach(zone, trace);
    GameObject* visitor = Box("Visitor", c.twoD, {3, 0, 0}, false, true);
    // Unit boxes centred at 0 and 3 leave a gap of 2 between their faces, so the first step must
    // stay silent.
    EXPECT_EQ(Frame(), Trace{});
    // With centres 0.5 apart, the boxes overlap by half a unit along x. The next step reports the
    // enter and the one after it, with nothing moved, the stay.
    visitor->transform()->SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Frame(), Trace{"enter Visitor"});
    EXPECT_EQ(Frame(), Trace{"stay Visitor"});
    visitor->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(Frame(), Trace{"exit Visitor"});
    // Both objects go before the next row, which puts new boxes at the same places; leftovers
    // could pair with them and add events.
    engine::DestroyImmediate(zone);
    engine::DestroyImmediate(visitor);
  }
}

TEST_F(EventCatchersTest, CatchersHearOnlyTheirOwnKindOfPair) {
  // Every catcher on one object; each pair below must reach exactly one of them.
  struct Pairing {
    const char* what;
    bool twoD;
    bool trigger;
    // Must equal one of the names in kCases; otherwise no catcher is expected to hear the pair.
    const char* heard;
  };
  const std::vector<Pairing> pairings = {
      {"3D contact", false, false, "EventCatcherCollision"},
      {"2D contact", true, false, "EventCatcherCollision2D"},
      {"3D trigger", false, true, "EventCatcherTrigger"},
      {"2D trigger", true, true, "EventCatcherTrigger2D"},
  };
  for (const Pairing& p : pairings) {
    SCOPED_TRACE(p.what);
    GameObject* listener = Box("Listener", p.twoD, Vector3::zero, p.trigger, false);
    // Sized in full before anything is bound, because each delegate refers to its own element and
    // a later growth of the vector would move them.
    std::vector<Trace> heard(kCases.size());
    for (std::size_t i = 0; i < kCases.size(); ++i) kCases[i].attach(listener, heard[i]);
    GameObject* visitor = Box("Visitor", p.twoD, {0.5f, 0, 0}, false, true);
    // The visitor already overlaps at its creation, so a single step yields an enter and no stay.
    Step();
    for (std::size_t i = 0; i < kCases.size(); ++i) {
      // One side is made a std::string so that the characters are compared and not the two
      // pointers.
      const bool expected = std::string(kCases[i].name) == p.heard;
      EXPECT_EQ(heard[i], expected ? Trace{"enter Visitor"} : Trace{}) << kCases[i].name;
    }
    // The listener is destroyed while `heard` still exists, so its delegates never outlive the
    // traces they write to.
    engine::DestroyImmediate(listener);
    engine::DestroyImmediate(visitor);
  }
}

}  // namespace
