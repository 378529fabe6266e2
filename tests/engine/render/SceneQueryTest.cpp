// The scene walk kept across frames (CollectActiveComponents with a version)
// gives what a fresh walk gives after every kind of change to what the walk
// meets, and does not walk again while nothing changed.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SceneQuery.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

// Special derives from Marker, so a walk that asks for Marker must return Specials too; b_ starts
// with nothing but a Special.
class Marker : public engine::Behaviour {};
class Special : public Marker {};

class SceneQueryTest : public testsupport::EngineTest {
 protected:
  // Two roots, a_ with its child b_ and then c_, each carry one component that counts as a Marker,
  // so the first walk has three entries. "Extra" is registered here for the load case, where it
  // brings in one more Marker.
  SceneQueryTest() {
    a_ = GameObject::Create("a");
    b_ = GameObject::Create("b", a_->transform());
    c_ = GameObject::Create("c");
    a_->AddComponent<Marker>();
    b_->AddComponent<Special>();
    c_->AddComponent<Marker>();
    engine().scenes().RegisterBuilder("Extra", [](engine::Scene&) { GameObject::Create("x")->AddComponent<Marker>(); });
  }

  // The kept list after a change, next to a fresh walk.
  void ExpectSameAsFresh(const std::string& change) {
    // kept_ and version_ belong together: the call compares against the version of the last walk
    // and updates both. The vectors are then compared by pointer and position, so a wrong order
    // fails as much as a missing entry.
    engine::CollectActiveComponents(kept_, version_);
    std::vector<Marker*> fresh;
    engine::CollectActiveComponents(fresh);
    EXPECT_EQ(kept_, fresh) << change;
  }

  GameObject* a_ = nullptr;
  GameObject* b_ = nullptr;
  GameObject* c_ = nullptr;
  std::vector<Marker*> kept_;
  std::uint64_t version_ = 0;
};

TEST_F(SceneQueryTest, TheKeptWalkFollowsEveryChangeOfTheHierarchy) {
  // The changes run in this order on one hierarchy, each starting from what the one before left. A
  // new entry must therefore not use b_ after its destruction, and must undo any switch that later
  // entries rely on.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"component added", [&] { b_->AddComponent<Marker>(); }},
      {"object switched off", [&] { a_->SetActive(false); }},
      {"object switched on", [&] { a_->SetActive(true); }},
      {"moved under a switched-off parent", [&] {
         // c_ goes off first, so b_, itself still switched on, leaves the list only through its
         // new parent.
         c_->SetActive(false);
         b_->transform()->SetParent(c_->transform());
       }},
      {"moved back out", [&] {
         b_->transform()->SetParent(a_->transform());
         c_->SetActive(true);
       }},
      {"sibling order", [&] { c_->transform()->SetAsFirstSibling(); }},
      {"new object", [&] { GameObject::Create("d", c_->transform())->AddComponent<Special>(); }},
      {"component destroyed at the frame's end", [&] {
         // Destroy takes effect at the end of the frame, hence the Step before the lists are
         // compared.
         engine::Destroy(c_->GetComponent<Marker>());
         Step();
       }},
      {"object destroyed at once", [&] { engine::DestroyImmediate(b_); }},
      {"kept across loads", [&] { engine::DontDestroyOnLoad(a_); }},
      {"scene added", [&] { engine().scenes().LoadScene("Extra", engine::LoadSceneMode::Additive); }},
      {"scene unloaded", [&] { engine().scenes().UnloadScene(engine().scenes().GetSceneByName("Extra")); }},
  };
  ExpectSameAsFresh("first walk");
  for (const auto& [name, change] : changes) {
    change();
    ExpectSameAsFresh(name);
  }
}

TEST_F(SceneQueryTest, NothingChangedMeansNoNewWalk) {
  engine::CollectActiveComponents(kept_, version_);
  const std::uint64_t walked = version_;
  Step();
  // The component stays listed although disabled, which is why three entries are still expected
  // below.
  a_->GetComponent<Marker>()->SetEnabled(false);  // a switch the callers test themselves
  engine::CollectActiveComponents(kept_, version_);
  EXPECT_EQ(version_, walked);
  EXPECT_EQ(kept_.size(), 3u);
}

}  // namespace
