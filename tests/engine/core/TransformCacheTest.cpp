// The cached world pose of a transform is, bit for bit, what the chain of
// local poses gives when computed afresh in the engine's order of products
// (each parent's local matrix from the left, nearest first), whatever
// happened to the hierarchy since the cache was filled: local and world
// moves, reparenting with and without keeping the world pose, sibling moves,
// activation, objects destroyed and created. A seeded run of such changes
// reads a random part of the poses after each change, so caches are filled
// in every order, and compares all of them.

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// The world pose computed from scratch from the local poses, as the engine
// did before it cached anything.
Matrix4x4 FreshWorld(const Transform* t) {
  auto local = [](const Transform* x) {
    return Matrix4x4::TRS(x->localPosition(), x->localRotation(), x->localScale());
  };
  Matrix4x4 m = local(t);
  for (const Transform* p = t->parent(); p; p = p->parent()) m = local(p) * m;
  return m;
}

Quaternion FreshRotation(const Transform* t) {
  Quaternion q = t->localRotation();
  for (const Transform* p = t->parent(); p; p = p->parent()) q = p->localRotation() * q;
  return q;
}

Vector3 FreshPosition(const Transform* t) {
  const Transform* p = t->parent();
  return p ? FreshWorld(p).MultiplyPoint3x4(t->localPosition()) : t->localPosition();
}

template <class V>
bool SameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

::testing::AssertionResult MatchesFresh(const Transform* t) {
  const std::string& name = t->gameObject()->name();
  const Vector3 probe(0.3f, -1.7f, 2.5f);
  if (!SameBits(t->localToWorldMatrix(), FreshWorld(t))) return ::testing::AssertionFailure() << name << " world";
  if (!SameBits(t->worldToLocalMatrix(), FreshWorld(t).inverse()))
    return ::testing::AssertionFailure() << name << " inverse";
  if (!SameBits(t->rotation(), FreshRotation(t))) return ::testing::AssertionFailure() << name << " rotation";
  if (!SameBits(t->position(), FreshPosition(t))) return ::testing::AssertionFailure() << name << " position";
  if (!SameBits(t->lossyScale(), FreshWorld(t).lossyScale()))
    return ::testing::AssertionFailure() << name << " scale";
  if (!SameBits(t->TransformPoint(probe), FreshWorld(t).MultiplyPoint3x4(probe)))
    return ::testing::AssertionFailure() << name << " point";
  if (!SameBits(t->InverseTransformPoint(probe), FreshWorld(t).inverse().MultiplyPoint3x4(probe)))
    return ::testing::AssertionFailure() << name << " inverse point";
  return ::testing::AssertionSuccess();
}

class TransformCacheTest : public testsupport::EngineTest {
 protected:
  Vector3 RandomVector(float lo, float hi) { return {random_.Range(lo, hi), random_.Range(lo, hi), random_.Range(lo, hi)}; }
  Quaternion RandomRotation() { return Quaternion::Euler(RandomVector(-180.0f, 180.0f)); }
  int Pick(std::size_t count) { return random_.Range(0, static_cast<int>(count)); }

  void Forget() {
    std::erase_if(objects_, [](const Ref<GameObject>& r) { return !r; });
  }

  void Add(const std::string& name, bool rect) {
    Transform* parent = objects_.empty() || random_.Value() < 0.2f ? nullptr : objects_[Pick(objects_.size())]->transform();
    GameObject* go = rect ? GameObject::CreateWith<engine::RectTransform>(name, parent) : GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(RandomVector(-3.0f, 3.0f));
    go->transform()->SetLocalRotation(RandomRotation());
    objects_.emplace_back(go);
  }

  void ChangeOne(int step) {
    Transform* t = objects_[Pick(objects_.size())]->transform();
    Transform* other = objects_[Pick(objects_.size())]->transform();
    switch (random_.Range(0, 12)) {
      case 0: t->SetLocalPosition(RandomVector(-4.0f, 4.0f)); break;
      case 1: t->SetLocalRotation(RandomRotation()); break;
      case 2: t->SetLocalScale(RandomVector(0.5f, 2.0f)); break;
      case 3: t->SetPosition(RandomVector(-6.0f, 6.0f)); break;
      case 4: t->SetRotation(RandomRotation()); break;
      case 5: t->SetParent(other, random_.Value() < 0.5f); break;
      case 6: t->SetParent(nullptr, random_.Value() < 0.5f); break;
      case 7: t->SetSiblingIndex(random_.Range(0, 4)); break;
      case 8: t->gameObject()->SetActive(!t->gameObject()->activeSelf()); break;
      case 9: t->Translate(RandomVector(-1.0f, 1.0f), engine::Space::World); break;
      case 10: t->RotateAround(other->position(), Vector3::up, random_.Range(-90.0f, 90.0f)); break;
      default:
        if (objects_.size() > 6) {
          engine::DestroyImmediate(t->gameObject());
          Forget();
        } else {
          Add("made" + std::to_string(step), random_.Value() < 0.3f);
        }
        break;
    }
  }

  engine::RandomGenerator random_{12345u};
  std::vector<Ref<GameObject>> objects_;
};

TEST_F(TransformCacheTest, CachedPosesMatchTheFreshChainBitForBitThroughChangesOfEveryKind) {
  for (int i = 0; i < 10; ++i) Add("node" + std::to_string(i), i % 4 == 3);
  for (int step = 0; step < 3000; ++step) {
    ChangeOne(step);
    ASSERT_FALSE(objects_.empty());
    // Read some poses now, so the next change meets caches filled in any order.
    for (const Ref<GameObject>& go : objects_) {
      if (random_.Value() < 0.4f) {
        ASSERT_TRUE(MatchesFresh(go->transform())) << "step " << step;
      }
    }
    if (step % 25 == 0) {
      for (const Ref<GameObject>& go : objects_) {
        ASSERT_TRUE(MatchesFresh(go->transform())) << "step " << step;
      }
    }
  }
}

TEST_F(TransformCacheTest, AMoveOfAnAncestorReachesDescendantsReadBeforeIt) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a->transform());
  GameObject* c = GameObject::Create("c", b->transform());
  c->transform()->SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(MatchesFresh(c->transform()));  // fills c's caches and marks a and b as holding some

  a->transform()->SetLocalScale({2, 2, 2});
  EXPECT_EQ(c->transform()->position(), Vector3(2, 0, 0));
  b->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  EXPECT_TRUE(MatchesFresh(c->transform()));

  // A move under another parent, keeping the local pose.
  GameObject* d = GameObject::Create("d");
  d->transform()->SetLocalPosition({0, 5, 0});
  b->transform()->SetParent(d->transform(), false);
  EXPECT_TRUE(MatchesFresh(c->transform()));
  d->transform()->SetLocalPosition({0, 6, 0});
  EXPECT_TRUE(MatchesFresh(c->transform()));
}

}  // namespace
