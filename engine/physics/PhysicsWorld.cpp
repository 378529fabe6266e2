/*
 * Finds which colliders touch on each step and tells the behaviours on both objects. A pass
 * gathers the live colliders, sweeps them along x for touching pairs, and compares the sorted
 * pairs with those of the previous step to get exits, enters and stays, which are then delivered
 * as hooks. The 3D and 2D passes share these templates, with Dim3 and Dim2 supplying the types,
 * shape tests and hook calls. The pair lists kept between steps are what tells an enter from a
 * stay, so pairs must have the same identity and order every time.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {
namespace {

enum class Phase { Enter, Stay, Exit };

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What differs between the 3D and the 2D pass.
struct Dim3 {
  using ColliderT = Collider;
  using BodyT = Rigidbody;
  using V = Vector3;
  using Shape = WorldBox;
  using Record = Collision;
  using PairT = PhysicsWorld::Pair3;

  static bool IsTrigger(const Collider& c) { return c.isTrigger(); }

  static bool MakeShape(const Collider& c, Shape& shape, V& lo, V& hi) {
    const Bounds box = c.bounds();
    // A box collider is tested as the turned and scaled box it is. Other shapes stand in as their
    // world box, so a mesh collider can touch something in an empty corner of its bounds.
    if (const auto* b = ComponentCast<BoxCollider>(&c)) {
      const Matrix4x4 m = c.transform()->localToWorldMatrix();
      const Vector3 half = b->size() * 0.5f;
      shape.center = m.MultiplyPoint3x4(b->center());
      // MultiplyVector applies rotation and scale without the position. A box of size (2, 4, 6) on
      // an unscaled object gets half axes of length 1, 2 and 3.
      shape.halfAxes = {m.MultiplyVector(Vector3(half.x, 0, 0)), m.MultiplyVector(Vector3(0, half.y, 0)),
                        m.MultiplyVector(Vector3(0, 0, half.z))};
    } else {
      shape = WorldBox::FromBounds(box);
    }
    lo = box.min();
    hi = box.max();
    // Shapes with NaN or infinite values are left out: a NaN in lo.x would break the ordering that
    // the sort in FindPairs relies on.
    if (!Finite(lo) || !Finite(hi) || !Finite(shape.center)) return false;
    return std::all_of(shape.halfAxes.begin(), shape.halfAxes.end(), Finite);
  }

  static bool BoundsMeet(const V& loA, const V& hiA, const V& loB, const V& hiB) {
    // x is missing because the sweep in FindPairs has already established that overlap. Boxes that
    // just share a face count as meeting.
    return loA.y <= hiB.y && loB.y <= hiA.y && loA.z <= hiB.z && loB.z <= hiA.z;
  }

  static bool Touch(const Shape& a, const Shape& b, V& normal) { return BoxesOverlap(a, b, normal); }

  static V Velocity(const BodyT* body) { return body ? body->velocity : V::zero; }

  static const char* HookName(Phase phase, bool trigger) {
    switch (phase) {
      case Phase::Enter: return trigger ? "OnTriggerEnter" : "OnCollisionEnter";
      case Phase::Stay: return trigger ? "OnTriggerStay" : "OnCollisionStay";
      // Exit leaves the switch and takes the return below, which also gives the function a value
      // on every path.
      case Phase::Exit: break;
    }
    return trigger ? "OnTriggerExit" : "OnCollisionExit";
  }

  // Must choose the same hook that HookName names. Trigger hooks get just the other collider,
  // which may be null, while collision hooks get the full record.
  static void Call(Behaviour& b, Phase phase, bool trigger, ColliderT* other, const Record& record) {
    switch (phase) {
      case Phase::Enter: trigger ? b.OnTriggerEnter(other) : b.OnCollisionEnter(record); return;
      case Phase::Stay: trigger ? b.OnTriggerStay(other) : b.OnCollisionStay(record); return;
      case Phase::Exit: trigger ? b.OnTriggerExit(other) : b.OnCollisionExit(record); return;
    }
  }
};

struct Dim2 {
  using ColliderT = Collider2D;
  using BodyT = Rigidbody2D;
  using V = Vector2;
  using Shape = WorldQuad;
  using Record = Collision2D;
  using PairT = PhysicsWorld::Pair2;

  static bool IsTrigger(const Collider2D& c) { return c.isTrigger; }

  static bool MakeShape(const Collider2D& c, Shape& shape, V& lo, V& hi) {
    const Bounds box = c.bounds();
    if (const auto* b = ComponentCast<BoxCollider2D>(&c)) {
      const std::array<Vector3, 4> corners = b->localCorners();
      const Transform* t = c.transform();
      for (std::size_t i = 0; i < 4; ++i) {
        // Corners go through the full transform and then lose their z, so a box turned about x or
        // y is tested as its projection on the x-y plane.
        const Vector3 p = t->TransformPoint(corners[i]);
        shape.corners[i] = Vector2(p.x, p.y);
      }
    } else {
      const Vector3 l = box.min(), h = box.max();
      // Same corner order as localCorners(): bottom-left, top-left, top-right, bottom-right.
      shape.corners = {Vector2(l.x, l.y), Vector2(l.x, h.y), Vector2(h.x, h.y), Vector2(h.x, l.y)};
    }
    const Vector3 l = box.min(), h = box.max();
    lo = Vector2(l.x, l.y);
    hi = Vector2(h.x, h.y);
    // Checks z as well, so a collider at a non-finite depth is left out although depth is
    // otherwise ignored.
    if (!Finite(l) || !Finite(h)) return false;
    return std::all_of(shape.corners.begin(), shape.corners.end(),
                       [](const Vector2& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
  }

  // Depth plays no part in 2D.
  static bool BoundsMeet(const V& loA, const V& hiA, const V& loB, const V& hiB) {
    return loA.y <= hiB.y && loB.y <= hiA.y;
  }

  static bool Touch(const Shape& a, const Shape& b, V& normal) { return QuadsOverlap(a, b, normal); }

  static V Velocity(const BodyT* body) { return body ? body->velocity : V::zero; }

  static const char* HookName(Phase phase, bool trigger) {
    switch (phase) {
      case Phase::Enter: return trigger ? "OnTriggerEnter2D" : "OnCollisionEnter2D";
      case Phase::Stay: return trigger ? "OnTriggerStay2D" : "OnCollisionStay2D";
      case Phase::Exit: break;
    }
    return trigger ? "OnTriggerExit2D" : "OnCollisionExit2D";
  }

  static void Call(Behaviour& b, Phase phase, bool trigger, ColliderT* other, const Record& record) {
    switch (phase) {
      case Phase::Enter: trigger ? b.OnTriggerEnter2D(other) : b.OnCollisionEnter2D(record); return;
      case Phase::Stay: trigger ? b.OnTriggerStay2D(other) : b.OnCollisionStay2D(record); return;
      case Phase::Exit: trigger ? b.OnTriggerExit2D(other) : b.OnCollisionExit2D(record); return;
    }
  }
};

template <class P>
auto Key(const P& p) {
  // The trigger flag is part of the identity: if it flips while two colliders touch, the old kind
  // of pair exits and the new kind enters. The tuple holds references into p, so it must not
  // outlive it.
  return std::tie(p.first, p.second, p.trigger);
}

template <class D>
struct Candidate {
  typename D::ColliderT* collider = nullptr;
  typename D::Shape shape;
  typename D::V lo, hi;
  const typename D::BodyT* body = nullptr;
};

template <class D>
struct Event {
  // The pair is held by value, so an event stays valid after the pair lists are replaced.
  Phase phase;
  typename D::PairT pair;
};

// The colliders taking part, with their bodies. Shapes are worked out only
// when some body exists: without one no pair can be reported, and scenes
// whose colliders serve only ray casts pay one pass over the list.
template <class D>
std::vector<Candidate<D>> Gather(std::vector<Ref<typename D::ColliderT>>& colliders, bool& anyBody) {
  // Tracking only ever appends, so this is where destroyed colliders leave the list.
  std::erase_if(colliders, [](const auto& ref) { return !ref; });
  std::vector<Candidate<D>> out;
  anyBody = false;
  for (const auto& ref : colliders) {
    typename D::ColliderT* c = ref.get();
    // Switched on with its object active in the hierarchy.
    if (!c->isActiveAndEnabled() || c->destroying()) continue;
    Candidate<D> k;
    k.collider = c;
    k.body = c->gameObject()->template GetComponent<typename D::BodyT>();
    anyBody = anyBody || k.body;
    out.push_back(k);
  }
  // These candidates have no shapes yet; the caller must not search them for pairs when anyBody is
  // false.
  if (!anyBody) return out;
  std::erase_if(out, [](Candidate<D>& k) { return !D::MakeShape(*k.collider, k.shape, k.lo, k.hi); });
  return out;
}

// Sweep and prune along x, then the exact test on pairs whose boxes meet.
template <class D>
std::vector<typename D::PairT> FindPairs(std::vector<Candidate<D>>& candidates) {
  // The inner loop below may stop at the first box that starts too far right because of this
  // order.
  std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) { return a.lo.x < b.lo.x; });
  std::vector<typename D::PairT> found;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate<D>& a = candidates[i];
    // With lo.x values 0, 2 and 5 and a first box ending at 3, the second is tested and the loop
    // stops at the third. Starting at i + 1 visits each pair once.
    for (std::size_t j = i + 1; j < candidates.size() && candidates[j].lo.x <= a.hi.x; ++j) {
      const Candidate<D>& b = candidates[j];
      // At least one side needs a body; two bodiless colliders never form a pair.
      if (!a.body && !b.body) continue;
      if (a.collider->gameObject() == b.collider->gameObject()) continue;
      if (!D::BoundsMeet(a.lo, a.hi, b.lo, b.hi)) continue;
      typename D::V normal;
      if (!D::Touch(a.shape, b.shape, normal)) continue;
      // The sweep order changes as objects move, so a pair is stored with the lower instance id
      // first. Ids 12 and 7 give (7, 12) on every step, which lets Compare recognise it.
      const bool aFirst = a.collider->instanceId() < b.collider->instanceId();
      const Candidate<D>& first = aFirst ? a : b;
      const Candidate<D>& second = aFirst ? b : a;
      typename D::PairT p;
      p.first = first.collider->instanceId();
      p.second = second.collider->instanceId();
      // One trigger is enough to make the whole pair a trigger pair.
      p.trigger = D::IsTrigger(*a.collider) || D::IsTrigger(*b.collider);
      p.a = first.collider;
      p.b = second.collider;
      p.objectA = first.collider->gameObject();
      p.objectB = second.collider->gameObject();
      // The middle of the overlap of the two world boxes: on an axis where they span 0 to 4 and 3
      // to 9, the overlap is 3 to 4 and the point 3.5.
      p.point = (D::V::Max(a.lo, b.lo) + D::V::Min(a.hi, b.hi)) * 0.5f;
      // Touch gave the normal for a against b, so it turns round when the id order swaps them.
      // Deliver relies on it pointing from second to first.
      p.normal = aFirst ? normal : -normal;
      // Velocities are copied rather than read at delivery, since an exit is sent from the stored
      // pair when the bodies may be gone.
      p.velocityA = D::Velocity(first.body);
      p.velocityB = D::Velocity(second.body);
      found.push_back(std::move(p));
    }
  }
  // Compare merges two lists sorted by this key and would report wrong phases on unsorted input.
  // It also makes the order of hooks independent of positions.
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return Key(x) < Key(y); });
  return found;
}

// Exits first, then enters and stays, each in pair order.
template <class D>
std::vector<Event<D>> Compare(const std::vector<typename D::PairT>& before, const std::vector<typename D::PairT>& now) {
  std::vector<Event<D>> exits, others;
  std::size_t i = 0, j = 0;
  // Walks both lists like a merge, advancing the one with the smaller key. Before (1, 3) and now
  // (2, 3) give exit 1, enter 2 and stay 3.
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && Key(before[i]) < Key(now[j]))) {
      // An exit carries the pair of the previous step, so its point, normal and velocities are the
      // last ones measured while touching.
      exits.push_back({Phase::Exit, before[i++]});
    } else if (i == before.size() || Key(now[j]) < Key(before[i])) {
      others.push_back({Phase::Enter, now[j++]});
    } else {
      // A stay takes the fresh pair, and the old one is skipped with it.
      others.push_back({Phase::Stay, now[j++]});
      ++i;
    }
  }
  exits.insert(exits.end(), others.begin(), others.end());
  return exits;
}

template <class D>
void Send(Phase phase, bool trigger, const Ref<typename D::ColliderT>& self, const Ref<GameObject>& selfObject,
          const typename D::Record& record) {
  GameObject* go = selfObject.get();
  // A side that is destroyed or inactive hears nothing, not even the exit.
  if (!self || !go || !go->activeInHierarchy()) return;
  // Receivers are listed before any hook runs, because a hook may add or remove components and
  // upset a loop over them. The enabled switch is not consulted, so a behaviour that has awoken is
  // called even when switched off.
  std::vector<Ref<Behaviour>> receivers;
  for (const auto& component : go->components())
    if (auto* b = ComponentCast<Behaviour>(component.get()); b && b->awakened() && !b->destroying())
      receivers.emplace_back(b);
  typename D::ColliderT* other = record.collider.get();
  for (const Ref<Behaviour>& ref : receivers) {
    // An earlier hook may have switched the object off or destroyed it.
    if (!selfObject || !go->activeInHierarchy()) return;
    Behaviour* b = ref.get();
    if (!b || b->destroying()) continue;
    SafeCall(b, D::HookName(phase, trigger), [&] { D::Call(*b, phase, trigger, other, record); });
  }
}

template <class D>
void Deliver(const Event<D>& e) {
  const typename D::PairT& p = e.pair;
  // Each side gets the record from its own point of view. With velocities 3 for A and 1 for B
  // along x, A is told -2 and B is told 2, and the normal flips likewise.
  typename D::Record toA{p.b, p.objectB, p.point, p.normal, p.velocityB - p.velocityA};
  Send<D>(e.phase, p.trigger, p.a, p.objectA, toA);
  typename D::Record toB{p.a, p.objectA, p.point, -p.normal, p.velocityA - p.velocityB};
  // A's hooks have already run by now and may have destroyed B's object, so Send checks this side
  // afresh.
  Send<D>(e.phase, p.trigger, p.b, p.objectB, toB);
}

template <class D>
void StepPass(std::vector<Ref<typename D::ColliderT>>& colliders, std::vector<typename D::PairT>& pairs) {
  if (colliders.empty() && pairs.empty()) return;
  bool anyBody = false;
  std::vector<Candidate<D>> candidates = Gather<D>(colliders, anyBody);
  // With pairs left from the previous step the pass goes on even without a body, so that removing
  // the last body still sends the exits.
  if (!anyBody && pairs.empty()) return;
  std::vector<typename D::PairT> now = anyBody ? FindPairs<D>(candidates) : std::vector<typename D::PairT>();
  const std::vector<Event<D>> events = Compare<D>(pairs, now);
  // The new state stands before any hook runs: hooks that switch colliders
  // off or destroy them are seen by the next step.
  pairs = std::move(now);
  // Hooks may create colliders, which appends to the tracked list; that is harmless to this loop,
  // which runs over the local events.
  for (const Event<D>& e : events) Deliver(e);
}

}  // namespace

// Creates the world on first demand, one per engine. The engine's services share ownership of it,
// while the physics step is registered as a plain pointer to the same object.
PhysicsWorld* PhysicsWorld::Current() {
  Engine* engine = Engine::TryGet();
  if (!engine) return nullptr;
  if (PhysicsWorld* world = engine->FindService<PhysicsWorld>()) return world;
  PhysicsWorld& world = engine->AddService(std::make_shared<PhysicsWorld>());
  engine->SetPhysicsStep(&world);
  return &world;
}

// Called from the base constructor, when the derived shape does not exist yet, so the collider is
// just recorded and none of its virtual methods may be used. Without an engine it is not recorded,
// and nothing here adds it later.
void PhysicsWorld::Track(Collider* collider) {
  if (PhysicsWorld* world = Current()) world->colliders3_.emplace_back(collider);
}

void PhysicsWorld::Track(Collider2D* collider) {
  if (PhysicsWorld* world = Current()) world->colliders2_.emplace_back(collider);
}

// All 3D hooks finish before the 2D colliders are gathered, so the 2D pass sees whatever those
// hooks moved, created or switched off.
void PhysicsWorld::Step() {
  StepPass<Dim3>(colliders3_, pairs3_);
  StepPass<Dim2>(colliders2_, pairs2_);
}

}  // namespace engine
