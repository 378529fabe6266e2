// The contact and trigger pass: enter, stay and exit as boxes move frame by
// frame (3D and 2D, contacts and triggers), exits when one side is switched
// off or destroyed, the body rule, the collision record, where the pass runs
// in the frame, and the sweep against a brute-force check.

#include <cctype>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Behaviour;
using engine::Collider;
using engine::Collider2D;
using engine::Collision;
using engine::Collision2D;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Log = std::vector<std::string>;

// Exit hooks can be handed a null collider once the other side is destroyed, so null gets a name
// of its own in the log.
std::string NameOf(const engine::Component* c) { return c ? c->gameObject()->name() : std::string("null"); }

// Writes "<own object> <hook> <other object>" for every hook it receives.
class Recorder : public Behaviour {
 public:
  // The log is borrowed and has to outlive the recorder. Recorders of one test write to the same
  // log, which is what makes the order between objects visible.
  explicit Recorder(Log* log) : log_(log) {}

  // Add drops this line and the LateUpdate one unless logUpdates is set, so ordinary frame logs
  // hold contact hooks only.
  void Update() override { Add("Update", ""); }
  void LateUpdate() override { Add("LateUpdate", ""); }
  void OnTriggerEnter(Collider* other) override { Add("OnTriggerEnter", NameOf(other)); }
  void OnTriggerStay(Collider* other) override { Add("OnTriggerStay", NameOf(other)); }
  void OnTriggerExit(Collider* other) override { Add("OnTriggerExit", NameOf(other)); }
  void OnCollisionEnter(const Collision& c) override { Contact("OnCollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Contact("OnCollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Contact("OnCollisionExit", c); }
  void OnTriggerEnter2D(Collider2D* other) override { Add("OnTriggerEnter2D", NameOf(other)); }
  void OnTriggerStay2D(Collider2D* other) override { Add("OnTriggerStay2D", NameOf(other)); }
  void OnTriggerExit2D(Collider2D* other) override { Add("OnTriggerExit2D", NameOf(other)); }
  void OnCollisionEnter2D(const Collision2D& c) override { Contact2D("OnCollisionEnter2D", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Contact2D("OnCollisionStay2D", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Contact2D("OnCollisionExit2D", c); }

  bool logUpdates = false;
  // Overwritten by each 3D collision hook, whether enter, stay or exit, and untouched by trigger
  // hooks. last2D works the same way for 2D.
  Collision last;
  Collision2D last2D;
  std::function<void()> onEnter;  // runs after an enter hook is written down

 private:
  void Add(const std::string& hook, const std::string& other) {
    if ((hook == "Update" || hook == "LateUpdate") && !logUpdates) return;
    // The line is written before onEnter runs, so an enter hook that destroys the other object
    // still shows up in the log.
    log_->push_back(gameObject()->name() + " " + hook + (other.empty() ? "" : " " + other));
    // The match is on the text "Enter", so onEnter runs for triggers and contacts in both
    // dimensions.
    if (hook.find("Enter") != std::string::npos && onEnter) onEnter();
  }
  void Contact(const std::string& hook, const Collision& c) {
    // The object is named by the record's own handle, which survives the collider.
    last = c;
    Add(hook, c.gameObject ? c.gameObject->name() : std::string("null"));
  }
  void Contact2D(const std::string& hook, const Collision2D& c) {
    // Stored before Add, so an onEnter callback already sees the current record.
    last2D = c;
    Add(hook, c.gameObject ? c.gameObject->name() : std::string("null"));
  }

  Log* log_;
};

// Describes a way for two boxes to meet. Tests run over kinds use it both to build the objects and
// to predict the hook names.
struct Kind {
  const char* name;
  bool twoD;
  bool trigger;

  // For example, a 2D contact with "Exit" gives "OnCollisionExit2D", and a 3D trigger gives
  // "OnTriggerExit".
  std::string Hook(const char* phase) const {
    return std::string(trigger ? "OnTrigger" : "OnCollision") + phase + (twoD ? "2D" : "");
  }
};

// Tests also pick kinds by index, 0 for the 3D contact through 3 for the 2D trigger, so reordering
// the table changes what they test.
const Kind kKinds[] = {
    {"contact3D", false, false},
    {"trigger3D", false, true},
    {"contact2D", true, false},
    {"trigger2D", true, true},
};

// "<kind>_<case>" with every other character turned into '_'.
template <class Info>
std::string CaseName(const Info& info) {
  // The first tuple element is the kind and the second a script or removal; anything with a name
  // member works there. GoogleTest needs names that are unique within a suite and free of spaces
  // and punctuation, so "apart, together" becomes "apart__together".
  std::string name = std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
  // The cast below matters because isalnum is undefined for negative char values.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// Shares one log among the objects of a test. The usual path is to build objects with Box or Pair,
// change something, run Frame and compare the returned lines with Both or a literal log.
class ContactPassTest : public testsupport::EngineTest {
 protected:
  // A unit box at `position` with a recorder; with `body`, a body of the kind's dimension.
  GameObject* Box(const std::string& name, const Kind& kind, Vector3 position, bool body, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    // Colliders and bodies come from one dimension only, since a body counts only for colliders of
    // its own dimension.
    if (kind.twoD) {
      go->AddComponent<engine::BoxCollider2D>()->isTrigger = trigger;
      if (body) go->AddComponent<engine::Rigidbody2D>();
    } else {
      go->AddComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
      if (body) go->AddComponent<engine::Rigidbody>();
    }
    // Stored in creation order, so after Pair index 0 is A's recorder. The pointer is raw and
    // dangles once its object is destroyed.
    recorders.push_back(go->AddComponent<Recorder>(&log));
    return go;
  }

  // A with a body at the origin, B (the trigger, for trigger kinds) at `bPosition`.
  std::pair<GameObject*, GameObject*> Pair(const Kind& kind, Vector3 bPosition) {
    // Braces evaluate their elements from left to right, so A is created before B. The expected
    // logs list A first, and recorders[0] relies on it too.
    return {Box("A", kind, Vector3::zero, true), Box("B", kind, bPosition, false, kind.trigger)};
  }

  // What one frame wrote.
  Log Frame() {
    // Clearing first drops whatever was written by earlier frames, so the result belongs to this
    // step alone.
    log.clear();
    Step();
    return log;
  }

  // Both sides hear the same phase, A's line first, each naming the other.
  Log Both(const Kind& kind, const char* phase, const std::string& otherOfA = "B") const {
    return {"A " + kind.Hook(phase) + " " + otherOfA, "B " + kind.Hook(phase) + " A"};
  }

  Log log;
  // Objects that add their own Recorder without going through Box are not listed here.
  std::vector<Recorder*> recorders;
};

// --- Enter, stay and exit as the boxes move -----------------------------------

struct Move {
  Vector3 position;  // of B
  float zDegrees;    // B's turn about z
  const char* phase;  // what both sides hear this frame; null: nothing
};

// Each move is one frame, and the phase it expects depends on the frames before it.
struct Script {
  const char* name;
  std::vector<Move> moves;
};

// Unit boxes touch while their centres are at most 1 apart on each axis, so (0.9, 0.2) still
// touches and 1.5 does not. Turned by 45 degrees at (1, 1), B's nearest face is 1.414 - 0.5 =
// 0.914 along the diagonal, beyond A's corner at 0.707; at (0.8, 0.8) it is 0.631 and reaches A.
// The last script shows that only the positions at each pass count, not the path between them.
const Script kScripts[] = {
    {"apart, together, apart, together",
     {{{3, 0, 0}, 0, nullptr},
      {{0.6f, 0, 0}, 0, "Enter"},
      {{0.9f, 0.2f, 0}, 0, "Stay"},
      {{0.9f, 0.2f, 0}, 0, "Stay"},
      {{1.5f, 0, 0}, 0, "Exit"},
      {{1.5f, 0, 0}, 0, nullptr},
      {{0, -0.7f, 0}, 0, "Enter"}}},
    // Turned by 45 degrees the box's world box reaches A while the box does not.
    {"turned box closing in",
     {{{1, 1, 0}, 45, nullptr}, {{0.8f, 0.8f, 0}, 45, "Enter"}, {{1, 1, 0}, 45, "Exit"}}},
    {"passing straight through in one frame", {{{-3, 0, 0}, 0, nullptr}, {{3, 0, 0}, 0, nullptr}}},
};

class ContactSequenceTest : public ContactPassTest,
                            public ::testing::WithParamInterface<std::tuple<Kind, Script>> {};

TEST_P(ContactSequenceTest, EnterStayExitFrameByFrame) {
  const auto& [kind, script] = GetParam();
  // B starts at the script's first position, so it is not created overlapping A and then moved
  // away.
  GameObject* b = Pair(kind, script.moves.front().position).second;
  int frame = 0;
  for (const Move& move : script.moves) {
    b->transform()->SetPosition(move.position);
    b->transform()->SetRotation(Quaternion::Euler(0, 0, move.zDegrees));
    // A move without a phase expects an empty log, so a stray hook on either side fails the frame.
    const Log expected = move.phase ? Both(kind, move.phase) : Log{};
    EXPECT_EQ(Frame(), expected) << "frame " << frame;
    ++frame;
  }
}

// Four kinds times three scripts make twelve tests.
INSTANTIATE_TEST_SUITE_P(Kinds, ContactSequenceTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kScripts)),
                         [](const auto& info) { return CaseName(info); });

// --- Exits when one side goes away --------------------------------------------

struct Removal {
  const char* name;
  std::function<void(GameObject* b)> act;
  int framesLater;   // 0: the exit comes in the frame of the act
  bool bHearsExit;   // B's object is still there and active
  const char* otherOfA;  // what A's exit names
};

// An object that is only switched off still exists, so A's exit can name it, whereas a destroyed
// one reads as null. Destroy waits until the end of the frame, which leaves one more frame of
// contact, while DestroyImmediate takes effect before the next pass.
const Removal kRemovals[] = {
    {"collider switched off",
     [](GameObject* b) {
       // Walking the behaviours lets one action serve both dimensions. The recorder is a behaviour
       // as well and stays enabled, so B can still hear its exit.
       for (auto* c : b->GetComponents<Behaviour>())
         if (dynamic_cast<Collider*>(c) || dynamic_cast<Collider2D*>(c)) c->SetEnabled(false);
     },
     0, true, "B"},
    {"object switched off", [](GameObject* b) { b->SetActive(false); }, 0, false, "B"},
    {"parent switched off", [](GameObject* b) { b->transform()->parent()->gameObject()->SetActive(false); }, 0, false,
     "B"},
    {"destroyed at the end of the frame", [](GameObject* b) { engine::Destroy(b); }, 1, false, "null"},
    {"destroyed at once", [](GameObject* b) { engine::DestroyImmediate(b); }, 0, false, "null"},
};

class ContactRemovalTest : public ContactPassTest,
                           public ::testing::WithParamInterface<std::tuple<Kind, Removal>> {};

TEST_P(ContactRemovalTest, SurvivingSideHearsTheExit) {
  const auto& [kind, removal] = GetParam();
  GameObject* b = Pair(kind, {0.5f, 0, 0}).second;
  // Every case gets a parent, because one of the removals switches the parent off.
  b->transform()->SetParent(GameObject::Create("holder")->transform());
  // These two asserts establish a touching pair first; without it a missing exit would say nothing
  // about the removal.
  ASSERT_EQ(Frame(), Both(kind, "Enter"));
  ASSERT_EQ(Frame(), Both(kind, "Stay"));

  removal.act(b);
  // A is the surviving side in every case. B's line follows only when its object is still active.
  Log expected = {"A " + kind.Hook("Exit") + " " + removal.otherOfA};
  if (removal.bHearsExit) expected.push_back("B " + kind.Hook("Exit") + " A");
  for (int i = 0; i < removal.framesLater; ++i) {
    // Until the deferred destroy, the pair still touches.
    EXPECT_EQ(Frame(), Both(kind, "Stay")) << "frame " << i << " after the act";
  }
  EXPECT_EQ(Frame(), expected);
  // The exit comes once; the frame after it is silent.
  EXPECT_EQ(Frame(), Log{});
  // Trigger hooks receive a bare collider and leave no record, so this applies to contacts only.
  // A's recorder survives, which keeps recorders[0] valid here.
  if (!kind.trigger && std::string(removal.otherOfA) == "null") {
    const bool gone = kind.twoD ? !recorders[0]->last2D.collider : !recorders[0]->last.collider;
    EXPECT_TRUE(gone) << "the record of a destroyed collider reads null";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContactRemovalTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kRemovals)),
                         [](const auto& info) { return CaseName(info); });

// After an exit the pair is forgotten, so touching again starts with an enter, not a stay.
TEST_F(ContactPassTest, ColliderSwitchedBackOnEntersAgain) {
  const Kind& kind = kKinds[0];
  GameObject* b = Pair(kind, {0.5f, 0, 0}).second;
  Frame();
  b->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Frame(), Both(kind, "Exit"));
  b->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(Frame(), Both(kind, "Enter"));
}

TEST_F(ContactPassTest, HookDestroyingTheOtherSideReachesNothingDead) {
  const Kind& kind = kKinds[0];
  auto [a, b] = Pair(kind, {0.5f, 0, 0});
  // The handle reads null once its object is gone, so the callback can test it before destroying
  // anything.
  recorders[0]->onEnter = [b = engine::Ref<GameObject>(b)] {
    if (b) engine::DestroyImmediate(b.get());
  };
  // A hears the enter first and destroys B inside it, so B's own enter does not follow. A still
  // gets its exit in the next frame, naming null.
  EXPECT_EQ(Frame(), Log{"A OnCollisionEnter B"});
  EXPECT_EQ(Frame(), Log{"A OnCollisionExit null"});
  (void)a;
}

// --- Which pairs are reported -------------------------------------------------

TEST_F(ContactPassTest, NoPairWithoutABodyOnEitherSide) {
  // Both boxes start without a body while overlapping by half; reported tells whether adding
  // addBody's body to B makes them a pair.
  struct Case {
    const char* what;
    Kind kind;
    std::function<void(GameObject*)> addBody;  // to B, after the first frames
    bool reported;
  };
  // The last two rows cross the dimensions: the added body belongs to the other one, so the
  // overlap stays silent.
  const std::vector<Case> cases = {
      {"contact gains a body", kKinds[0], [](GameObject* go) { go->AddComponent<engine::Rigidbody>(); }, true},
      {"trigger gains a body", kKinds[1], [](GameObject* go) { go->AddComponent<engine::Rigidbody>(); }, true},
      {"2D contact gains a 2D body", kKinds[2], [](GameObject* go) { go->AddComponent<engine::Rigidbody2D>(); }, true},
      {"2D trigger gains a 2D body", kKinds[3], [](GameObject* go) { go->AddComponent<engine::Rigidbody2D>(); }, true},
      {"a 3D body is no body for 2D colliders", kKinds[2],
       [](GameObject* go) { go->AddComponent<engine::Rigidbody>(); }, false},
      {"a 2D body is no body for 3D colliders", kKinds[1],
       [](GameObject* go) { go->AddComponent<engine::Rigidbody2D>(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* a = Box("A", c.kind, Vector3::zero, false);
    GameObject* b = Box("B", c.kind, {0.5f, 0, 0}, false, c.kind.trigger);
    EXPECT_EQ(Frame(), Log{});
    // A second silent frame rules out a pair that is noticed late, as a stay.
    EXPECT_EQ(Frame(), Log{});
    c.addBody(b);
    // The boxes have overlapped all along, but the pair counts only from now on, so the first hook
    // is an enter.
    EXPECT_EQ(Frame(), c.reported ? Both(c.kind, "Enter") : Log{});
    engine::DestroyImmediate(a);
    engine::DestroyImmediate(b);
    // Runs one frame without the old boxes before the next row builds its own under the same
    // names.
    Frame();
  }
}

TEST_F(ContactPassTest, TriggerAndContactPairsOfOneFrameReachTheirOwnHooks) {
  const Kind solid = kKinds[0];
  GameObject* a = Box("A", solid, Vector3::zero, true);
  // Zone covers x 0..1 and Wall x -1..0, each overlapping half of A. They also share the face at x
  // = 0, but neither has a body, so no hooks are expected between them.
  Box("Zone", solid, {0.5f, 0, 0}, false, true);
  Box("Wall", solid, {-0.5f, 0, 0}, false, false);
  // Switched off, the recorder hears the hooks all the same.
  a->GetComponent<Recorder>()->SetEnabled(false);
  Log heard = Frame();
  // A multiset checks which hooks ran and how often, and leaves the order between the two pairs
  // open.
  std::multiset<std::string> got(heard.begin(), heard.end());
  EXPECT_EQ(got, (std::multiset<std::string>{"A OnTriggerEnter Zone", "Zone OnTriggerEnter A",
                                             "A OnCollisionEnter Wall", "Wall OnCollisionEnter A"}));
}

TEST_F(ContactPassTest, TurningATriggerIntoASolidExitsOneAndEntersTheOther) {
  const Kind& kind = kKinds[1];
  GameObject* b = Pair(kind, {0.5f, 0, 0}).second;
  Frame();
  b->GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
  // Nothing has moved, yet the change counts as one pair ending and another beginning, with both
  // exits ahead of both enters.
  EXPECT_EQ(Frame(), (Log{"A OnTriggerExit B", "B OnTriggerExit A", "A OnCollisionEnter B", "B OnCollisionEnter A"}));
}

TEST_F(ContactPassTest, CollidersOfOneObjectNeverPair) {
  GameObject* a = Box("A", kKinds[0], Vector3::zero, true);
  // The larger box encloses the first and the object has a body, so sharing one object is the only
  // thing that keeps them from pairing.
  a->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
  EXPECT_EQ(Frame(), Log{});
}

TEST_F(ContactPassTest, MeshColliderTouchesWhereverItsWorldBoxDoes) {
  engine::Mesh mesh("slope");
  // One triangle from (0,0,0) to (2,2,0): its box reaches (1.6, 0.4), the triangle does not.
  mesh.SetVertices(std::vector<Vector3>{{0, 0, 0}, {2, 2, 0}, {2, 2, 1}});
  mesh.SetTriangles(std::vector<int>{0, 1, 2}, 0);
  GameObject* ramp = GameObject::Create("Ramp");
  ramp->AddComponent<engine::MeshCollider>()->SetSharedMesh(&mesh);
  ramp->AddComponent<Recorder>(&log);
  GameObject* a = Box("A", kKinds[0], {1.6f, 0.4f, 0.5f}, true);
  a->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
  // Ramp was created before A, so its line comes first.
  EXPECT_EQ(Frame(), (Log{"Ramp OnCollisionEnter A", "A OnCollisionEnter Ramp"}));
}

// --- The collision record ------------------------------------------------------

TEST_F(ContactPassTest, RecordNamesTheOtherSideWithPointNormalAndRelativeVelocity) {
  struct Case {
    const char* what;
    bool twoD;
  };
  for (const Case& c : {Case{"3D", false}, Case{"2D", true}}) {
    SCOPED_TRACE(c.what);
    const Kind kind = c.twoD ? kKinds[2] : kKinds[0];
    // A unit box falling at 2 per second onto a ground 10 wide, 0.1 deep into it.
    GameObject* box = Box("A", kind, {0, 0.9f, 0}, true);
    GameObject* ground = Box("Ground", kind, Vector3::zero, false);
    if (c.twoD) {
      ground->GetComponent<engine::BoxCollider2D>()->SetSize({10, 1});
      box->GetComponent<engine::Rigidbody2D>()->velocity = {0, -2};
    } else {
      ground->GetComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
      box->GetComponent<engine::Rigidbody>()->velocity = {0, -2, 0};
    }
    Frame();
    Recorder* onBox = box->GetComponent<Recorder>();
    Recorder* onGround = ground->GetComponent<Recorder>();
    if (c.twoD) {
      EXPECT_EQ(onBox->last2D.collider.get(), ground->GetComponent<engine::BoxCollider2D>());
      EXPECT_EQ(onBox->last2D.gameObject.get(), ground);
      // The point lies midway through the overlap: (0.4 + 0.5) / 2 = 0.45.
      EXPECT_EQ(onBox->last2D.point, Vector2(0, 0.45f));
      // The normal points from the other object towards the one hearing the hook: up for the box,
      // down for the ground.
      EXPECT_EQ(onBox->last2D.normal, Vector2(0, 1));
      // The velocity is the other side's minus the listener's own, 0 - (-2) = 2. The ground hears
      // the same difference with its sign flipped.
      EXPECT_EQ(onBox->last2D.relativeVelocity, Vector2(0, 2));
      EXPECT_EQ(onGround->last2D.gameObject.get(), box);
      EXPECT_EQ(onGround->last2D.normal, Vector2(0, -1));
      EXPECT_EQ(onGround->last2D.relativeVelocity, Vector2(0, -2));
    } else {
      EXPECT_EQ(onBox->last.collider.get(), ground->GetComponent<engine::BoxCollider>());
      EXPECT_EQ(onBox->last.gameObject.get(), ground);
      EXPECT_EQ(onBox->last.point, Vector3(0, 0.45f, 0));
      EXPECT_EQ(onBox->last.normal, Vector3(0, 1, 0));
      EXPECT_EQ(onBox->last.relativeVelocity, Vector3(0, 2, 0));
      EXPECT_EQ(onGround->last.gameObject.get(), box);
      EXPECT_EQ(onGround->last.normal, Vector3(0, -1, 0));
      EXPECT_EQ(onGround->last.relativeVelocity, Vector3(0, -2, 0));
    }
    engine::DestroyImmediate(box);
    engine::DestroyImmediate(ground);
    // The frame after the removal keeps the 3D pair out of the 2D round.
    Frame();
  }
}

TEST_F(ContactPassTest, TwoDBoxesMeetWhateverTheirDepth) {
  const Kind& kind = kKinds[2];
  // The boxes are 7 apart in z and half a unit in x; only x and y decide in 2D.
  Pair(kind, {0.5f, 0, 7});
  EXPECT_EQ(Frame(), Both(kind, "Enter"));
}

// --- Place in the frame, cost, and the sweep ----------------------------------

TEST_F(ContactPassTest, PassRunsAfterUpdateAndBeforeLateUpdate) {
  // Moves its target in Update; the pass of the same frame sees it there.
  struct Mover : Behaviour {
    engine::Ref<GameObject> target;
    void Update() override {
      if (target) target->transform()->SetPosition({0.5f, 0, 0});
    }
  };
  const Kind& kind = kKinds[1];
  // B starts out of reach and enters only if the pass sees the move made during this frame's
  // Update. A pass that ran earlier would leave both trigger lines out.
  auto [a, b] = Pair(kind, {3, 0, 0});
  // Only A logs its updates, so its two lines bracket the pass and B adds none.
  a->GetComponent<Recorder>()->logUpdates = true;
  GameObject::Create("mover")->AddComponent<Mover>()->target = b;
  EXPECT_EQ(Frame(), (Log{"A Update", "A OnTriggerEnter B", "B OnTriggerEnter A", "A LateUpdate"}));
}

TEST_F(ContactPassTest, ScenesWithoutCollidersHaveNoPass) {
  GameObject::Create("plain")->AddComponent<Recorder>(&log);
  Step();
  // The physics service is looked up after a full frame; a behaviour with contact hooks is not
  // enough to bring it into being.
  EXPECT_EQ(engine().FindService<engine::PhysicsWorld>(), nullptr);
}

TEST_F(ContactPassTest, SweepFindsTheSamePairsAsComparingEveryTwo) {
  // A fixed seed repeats the layout from run to run. How a distribution maps the numbers is up to
  // the standard library, so the expected pairs are computed from the boxes instead of being
  // listed.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-6, 6), side(0.2f, 2.5f);
  // Keeps each box's corners beside its object, so the comparison below does not depend on the
  // colliders' own bounds.
  struct Placed {
    GameObject* go;
    Vector3 lo, hi;
  };
  std::vector<Placed> boxes;
  for (int i = 0; i < 120; ++i) {
    // The smaller spread in y and z packs the boxes closer, which gives more overlaps.
    const Vector3 centre(place(random), place(random) * 0.5f, place(random) * 0.3f);
    const Vector3 size(side(random), side(random), side(random));
    GameObject* go = GameObject::Create("box" + std::to_string(i));
    go->transform()->SetPosition(centre);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    // Every third box has a body, 40 of 120, so many overlapping pairs have to be left out.
    if (i % 3 == 0) go->AddComponent<engine::Rigidbody>();
    boxes.push_back({go, centre - size * 0.5f, centre + size * 0.5f});
  }
  // Each contact is heard on both sides. Storing the two names in sorted order folds both hooks
  // into one entry.
  struct Counter : Behaviour {
    std::set<std::pair<std::string, std::string>>* seen = nullptr;
    void OnCollisionEnter(const Collision& c) override {
      const std::string self = gameObject()->name(), other = c.gameObject->name();
      seen->insert(self < other ? std::make_pair(self, other) : std::make_pair(other, self));
    }
  };
  std::set<std::pair<std::string, std::string>> seen;
  // The set is borrowed by every counter and has to outlive the step below.
  for (const Placed& p : boxes) p.go->AddComponent<Counter>()->seen = &seen;
  Step();

  std::set<std::pair<std::string, std::string>> expected;
  // Visits each unordered pair once: 120 * 119 / 2 = 7140 comparisons.
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Placed &p = boxes[i], &q = boxes[j];
      const bool body = p.go->GetComponent<engine::Rigidbody>() || q.go->GetComponent<engine::Rigidbody>();
      // The comparisons include equality, so boxes that only share a face count as meeting.
      const bool meet = p.lo.x <= q.hi.x && q.lo.x <= p.hi.x && p.lo.y <= q.hi.y && q.lo.y <= p.hi.y &&
                        p.lo.z <= q.hi.z && q.lo.z <= p.hi.z;
      if (!body || !meet) continue;
      const std::string a = p.go->name(), b = q.go->name();
      // Names are ordered as strings, so "box10" sorts before "box2". Counter orders them the same
      // way, which the set comparison depends on.
      expected.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
    }
  // Two empty sets would compare equal, so this makes sure the layout really tests something.
  EXPECT_GT(expected.size(), 20u) << "the layout should make plenty of pairs";
  EXPECT_EQ(seen, expected);
}

}  // namespace
