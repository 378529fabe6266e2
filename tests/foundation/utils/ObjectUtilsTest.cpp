// Scene searches, hierarchy walks, child paths, clearing children and
// combined bounds, on a small headless scene.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/utils/ObjectExtensionsUtils.h"
#include "foundation/utils/ObjectUtils.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace OE = TarsinExtra::ObjectExtensions;
using TarsinExtra::ObjectUtils;

// Offers no bounds of its own, so it serves both as a type to search for and as the case where a
// bounds query finds nothing to measure.
class Marker : public engine::Behaviour {};

// A component that reports world bounds, as renderers do.
class BoxPart : public engine::Component {
 public:
  // The box is given by centre and size, not by its corners: centre 3 and size 2 reach from 2 to
  // 4.
  explicit BoxPart(engine::Bounds box = {}, bool on = true) : box_(box), on_(on) {}
  engine::Bounds bounds() const { return box_; }
  bool enabled() const { return on_; }

 private:
  engine::Bounds box_;
  bool on_;
};

// Not a component at all: SetAlpha needs no more from its target than color() and SetColor().
struct Tinted {
  engine::Color colour{0.2f, 0.4f, 0.6f, 1};
  engine::Color color() const { return colour; }
  void SetColor(engine::Color c) { colour = c; }
};

class ObjectUtilsTest : public testsupport::EngineTest {
 protected:
  // Without a parent the object becomes a root of the scene, and the order of the roots decides
  // the order of the search results.
  engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
    return engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
  }
  std::vector<std::string> ChildNames(engine::GameObject* go) {
    std::vector<std::string> names;
    for (const auto& child : go->children()) names.push_back(child->name());
    return names;
  }
};

TEST_F(ObjectUtilsTest, SceneSearchesFindSwitchedOffObjectsInRootOrder) {
  auto* a = Make("A");
  auto* b = Make("B");
  auto* a1 = Make("A1", a);
  auto* b1 = Make("B1", b);
  // The markers are added in the order B1, A1, B, so that results listed by age would differ from
  // results listed by hierarchy. The expected order takes all of A's tree first, then B before its
  // child.
  Marker* inB1 = b1->AddComponent<Marker>();
  Marker* inA1 = a1->AddComponent<Marker>();
  Marker* inB = b->AddComponent<Marker>();
  // Switching A off makes A1 inactive as well. The two scene searches still find its marker, while
  // GetObjectsOfType skips it.
  a->SetActive(false);
  EXPECT_EQ(ObjectUtils::GetSceneObjectOfType<Marker>(), inA1);
  EXPECT_EQ(ObjectUtils::GetSceneObjectsOfType<Marker>(), (std::vector<Marker*>{inA1, inB, inB1}));
  const auto active = ObjectUtils::GetObjectsOfType<Marker>();
  ASSERT_EQ(active.size(), 2u);  // only the active ones
  EXPECT_EQ(active[0].first, inB);
  EXPECT_EQ(active[0].second, "scene");
  EXPECT_TRUE(ObjectUtils::GetObjectsOfType<Marker>(false).empty());
}

TEST_F(ObjectUtilsTest, PathsAndPathDictionary) {
  auto* a = Make("A");
  auto* b = Make("B", a);
  auto* c = Make("C", b);
  auto* other = Make("Other");
  EXPECT_EQ(OE::GetPathFrom(c->transform(), a->transform()), "B/C");
  EXPECT_EQ(OE::GetPathFrom(c->transform(), a->transform(), true), "A/B/C");
  // An empty text and no value mean different things: the start itself has the empty path, while
  // an object that does not lie below the start, or a null one, has no path.
  EXPECT_EQ(OE::GetPathFrom(a->transform(), a->transform()), "");
  EXPECT_EQ(OE::GetPathFrom(a->transform(), a->transform(), true), "A");
  EXPECT_EQ(OE::GetPathFrom(other->transform(), a->transform()), std::nullopt);
  EXPECT_EQ(OE::GetPathFrom(nullptr, a->transform()), std::nullopt);

  // The dictionary is keyed by transform and contains the start as well, with the same texts that
  // GetPathFrom gives. The optional arguments change the separator and put the start's name in
  // front.
  const auto plain = OE::GetChildPathDictionary(a->transform());
  EXPECT_EQ(plain.at(a->transform()), "");
  EXPECT_EQ(plain.at(b->transform()), "B");
  EXPECT_EQ(plain.at(c->transform()), "B/C");
  const auto rooted = OE::GetChildPathDictionary(a->transform(), ".", true);
  EXPECT_EQ(rooted.at(a->transform()), "A");
  EXPECT_EQ(rooted.at(c->transform()), "A.B.C");
}

TEST_F(ObjectUtilsTest, WalksFindDeepAndLayers) {
  auto* root = Make("root");
  auto* x = Make("x", root);
  Make("x1", x);
  auto* y = Make("y", root);
  auto* target = Make("deep", y);
  std::vector<std::string> before, after;
  OE::DoDeep(root->transform(), [&](engine::Transform* t) { before.push_back(t->gameObject()->name()); });
  // With false, a node is visited after its children, so x1 precedes x and the root comes last. By
  // default the parent comes first.
  OE::DoDeep(root->transform(), [&](engine::Transform* t) { after.push_back(t->gameObject()->name()); }, false);
  EXPECT_EQ(before, (std::vector<std::string>{"root", "x", "x1", "y", "deep"}));
  EXPECT_EQ(after, (std::vector<std::string>{"x1", "x", "deep", "y", "root"}));
  EXPECT_EQ(OE::FindDeep(root->transform(), "deep"), target->transform());
  // A path with a slash is accepted as well as a bare name, which is looked for at any depth.
  EXPECT_EQ(OE::FindDeep(root->transform(), "y/deep"), target->transform());
  EXPECT_EQ(OE::FindDeep(root->transform(), "missing"), nullptr);
  // The layer is applied to the whole subtree, and the object two levels down proves it.
  OE::SetLayer(root, 5);
  EXPECT_EQ(target->layer(), 5);
  EXPECT_EQ(root->layer(), 5);
}

TEST_F(ObjectUtilsTest, ClearChildrenVisitsLastToFirstAndDefersByDefault) {
  auto* parent = Make("parent");
  for (const char* name : {"apple", "bean", "avocado", "corn"}) Make(name, parent);
  std::vector<std::string> asked;
  // The predicate is asked about each child, and true means that the child is removed. Going from
  // last to first keeps the positions of the children still to be visited valid when one is
  // removed at once.
  OE::ClearChildren(parent->transform(), false, false, [&](engine::Transform* t) {
    asked.push_back(t->gameObject()->name());
    return t->gameObject()->name()[0] == 'a';
  });
  EXPECT_EQ(asked, (std::vector<std::string>{"corn", "avocado", "bean", "apple"}));
  EXPECT_EQ(parent->childCount(), 4u);  // still there until the frame ends
  // Finishing the frame carries out the deferred removals: "avocado" and "apple" go, and the
  // others keep their order.
  Step();
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"bean", "corn"}));
  // With true the children are gone when the call returns, without waiting for a frame.
  OE::ClearChildren(parent->transform(), true);
  EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(ObjectUtilsTest, ClearChildrenOfTypeSurvivesTwoOnOneObject) {
  auto* root = Make("root");
  auto* kid = Make("kid", root);
  // Two markers on one object make a search by component meet the same object twice. Since removal
  // is immediate here, the second meeting must not touch the object that the first one destroyed.
  kid->AddComponent<Marker>();
  kid->AddComponent<Marker>();
  auto* off = Make("off", root);
  off->AddComponent<Marker>();
  off->SetActive(false);
  Make("plain", root);
  OE::ClearChildrenOfType<Marker>(root->transform(), true);
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"off", "plain"}));  // switched-off T is not active
}

TEST_F(ObjectUtilsTest, ResetAndGetOrCreateChild) {
  auto* parent = Make("parent");
  auto* t = parent->transform();
  t->SetLocalPosition({1, 2, 3});
  t->SetLocalEulerAngles({10, 20, 30});
  t->SetLocalScale({2, 2, 2});
  OE::ResetToIdentity(t);
  EXPECT_EQ(t->localPosition(), engine::Vector3::zero);
  EXPECT_EQ(t->localScale(), engine::Vector3::one);
  EXPECT_EQ(t->localEulerAngles(), engine::Vector3::zero);

  // The new child must start with its own local scale of one, whatever the scale of the parent.
  t->SetLocalScale({3, 3, 3});
  engine::Transform* made = OE::GetOrCreateChildTransform(t, "Holder");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), t);
  EXPECT_EQ(made->localScale(), engine::Vector3::one);
  // The second call finds the child by name and returns it instead of making another, so repeated
  // calls do not pile up holders.
  EXPECT_EQ(OE::GetOrCreateChildTransform(t, "Holder"), made);
  EXPECT_EQ(parent->childCount(), 1u);
}

TEST_F(ObjectUtilsTest, AutoGetLooksOnSelfChildrenAndParents) {
  auto* root = Make("root");
  Marker* top = root->AddComponent<Marker>();
  auto* mid = Make("mid", root);
  auto* leaf = Make("leaf", mid);
  auto* hidden = Make("hidden", mid);
  Marker* inHidden = hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  engine::Transform* c = mid->transform();

  Marker* found = nullptr;
  // Nothing sits on mid itself, so the search fails without widening to its relatives: the
  // direction is a strict choice.
  OE::AutoGet(c, found, OE::GetDir::Self);
  EXPECT_EQ(found, nullptr);
  OE::AutoGet(c, found, OE::GetDir::Parent);
  EXPECT_EQ(found, top);
  // The variable still holds the marker from the step before. A failed search must overwrite it
  // with null, or the caller would go on using an old result.
  OE::AutoGet(c, found, OE::GetDir::Child);
  EXPECT_EQ(found, nullptr);
  // The last argument lets the search include switched-off objects, which is the only way to reach
  // the hidden child.
  OE::AutoGet(c, found, OE::GetDir::Child, true);
  EXPECT_EQ(found, inHidden);
  // The search climbs past mid, which has no marker, up to the root.
  EXPECT_EQ(OE::AutoGet<Marker>(leaf->transform(), OE::GetDir::Parent), (std::vector<Marker*>{top}));

  Marker* any = nullptr;
  OE::AutoFind(c, any);
  EXPECT_EQ(any, top);
}

TEST_F(ObjectUtilsTest, BoundsReplaceAZeroBoxAndSkipSwitchedOffParts) {
  auto* root = Make("root");
  // A box of no size away from the others. If it were merged instead of replaced, the maximum
  // would reach 5 on every axis.
  root->AddComponent<BoxPart>(engine::Bounds({5, 5, 5}, engine::Vector3::zero));
  auto* a = Make("a", root);
  a->AddComponent<BoxPart>(engine::Bounds({0, 0, 0}, {2, 2, 2}));
  auto* b = Make("b", root);
  b->AddComponent<BoxPart>(engine::Bounds({3, 0, 0}, {2, 2, 2}));
  b->AddComponent<BoxPart>(engine::Bounds({50, 0, 0}, {2, 2, 2}), false);  // disabled
  auto* off = Make("off", root);
  off->AddComponent<BoxPart>(engine::Bounds({-50, 0, 0}, {2, 2, 2}));
  off->SetActive(false);

  // The boxes of a and b span -1 to 1 and 2 to 4 along x, so together they reach from -1 to 4.
  const engine::Bounds box = ObjectUtils::GetBounds<BoxPart>(root);
  EXPECT_EQ(box.min(), engine::Vector3(-1, -1, -1));  // the zero box at (5, 5, 5) was replaced
  EXPECT_EQ(box.max(), engine::Vector3(4, 1, 1));
  // With true, both the disabled part, reaching 50 + 1 = 51, and the part on the switched-off
  // object, reaching -50 - 1 = -51, count.
  const engine::Bounds all = ObjectUtils::GetBounds<BoxPart>(root, true);
  EXPECT_EQ(all.min().x, -51);
  EXPECT_EQ(all.max().x, 51);
  EXPECT_EQ(ObjectUtils::GetBounds<Marker>(root), engine::Bounds());  // nothing kept: the zero box

  // The form that takes a list passes over null entries, and b's disabled part stays out here too.
  const engine::Bounds several =
      ObjectUtils::GetBounds<BoxPart>(false, {}, std::vector<engine::GameObject*>{nullptr, a, b});
  EXPECT_EQ(several.min().x, -1);
  EXPECT_EQ(several.max().x, 4);
}

TEST_F(ObjectUtilsTest, BoundsOfABaseTypeComeFromWhatTheComponentIs) {
  auto* root = Make("root");
  root->transform()->SetPosition({10, 0, 0});
  auto* flat = root->AddComponent<engine::BoxCollider2D>();
  flat->SetSize({2, 4});
  // The search is made through the base type, yet the box must come from the collider that is
  // really there: its size of 2 by 4, centred on the object's position, with no depth.
  const engine::Bounds box = ObjectUtils::GetBounds<engine::Behaviour>(root);
  EXPECT_EQ(box.center, engine::Vector3(10, 0, 0));
  EXPECT_EQ(box.size(), engine::Vector3(2, 4, 0));
  EXPECT_EQ(ObjectUtils::GetBounds<engine::Behaviour>(Make("bare")), engine::Bounds());
}

TEST_F(ObjectUtilsTest, CopyRigidbodyCopiesEverySetting) {
  using engine::RigidbodyConstraints;
  auto* from = Make("from")->AddComponent<engine::Rigidbody>();
  auto* to = Make("to")->AddComponent<engine::Rigidbody>();
  from->mass = 3;
  from->drag = 0.5f;
  from->angularDrag = 2;
  from->useGravity = false;
  from->isKinematic = true;
  from->collisionDetectionMode = engine::CollisionDetectionMode::ContinuousDynamic;
  // The target starts with a flag that the source never has, so merging the flags instead of
  // replacing them would fail. The second round checks the same for the flags left by the first.
  to->constraints = RigidbodyConstraints::FreezePositionX;
  // One rotation axis only: the rotation is not "frozen" as a whole, and
  // copying that flag must not clear the axis.
  for (const auto constraints : {RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation,
                                 RigidbodyConstraints::FreezeRotationX}) {
    from->constraints = constraints;
    ObjectUtils::CopyRigidbody(from, to);
    EXPECT_EQ(to->constraints, constraints);
    EXPECT_EQ(to->freezeRotation(), from->freezeRotation());
  }
  EXPECT_EQ(to->mass, 3);
  EXPECT_EQ(to->drag, 0.5f);
  EXPECT_EQ(to->angularDrag, 2);
  EXPECT_FALSE(to->useGravity);
  EXPECT_TRUE(to->isKinematic);
  EXPECT_EQ(to->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousDynamic);

  // A mass that differs from the source's 3, so that a copy made in spite of a null argument would
  // show.
  to->mass = 7;
  ObjectUtils::CopyRigidbody(nullptr, to);
  ObjectUtils::CopyRigidbody(from, nullptr);
  EXPECT_EQ(to->mass, 7);
}

TEST_F(ObjectUtilsTest, InstantiateBuildsUnderTheParent) {
  auto* parent = Make("parent");
  // A template is a callable that builds the object under the parent it is given and returns the
  // component.
  const TarsinExtra::ObjectTemplate<Marker> chair = [](engine::Transform* p) {
    return engine::GameObject::Create("chair", p)->AddComponent<Marker>();
  };
  Marker* made = ObjectUtils::InstantiatePrefab(chair, parent->transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->parent(), parent->transform());
  EXPECT_TRUE(made->awakened());  // the build scope has closed
  // An empty template gives null instead of being called.
  EXPECT_EQ(ObjectUtils::InstantiatePrefab(TarsinExtra::ObjectTemplate<Marker>(), parent->transform()), nullptr);
}

TEST(ObjectExtensionsTest, SetAlphaKeepsTheColour) {
  Tinted graphic;
  // The colour is read, given the new alpha and written back, so red, green and blue must come
  // through unchanged.
  OE::SetAlpha(&graphic, 0.25f);
  EXPECT_EQ(graphic.colour, engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

}  // namespace
