// A sync of the rectangle tree visits only what changed, and leaves every
// rectangle, bit for bit, where syncing the whole tree leaves it: its local
// x and y are its anchors' reference point in the parent's rectangle plus its
// anchored position, as the full sync computed them. A seeded run of changes
// of every kind (the anchored values, moves from outside, reparenting,
// sibling order, activation, objects made and destroyed, the screen, a
// canvas nested and released) checks the tree below a changed rectangle
// after each setter, and every canvas's tree after each frame's layout.

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Where a full sync puts the rectangle: the arithmetic of the sync of the
// whole tree, from the parent's rectangle as RectTransform reports it.
Vector2 FullSyncPlace(const RectTransform& t) {
  const Rect p = t.parentRect();
  const Vector2 anchor = t.anchorMin() + Vector2::Scale(t.anchorMax() - t.anchorMin(), t.pivot());
  return p.min() + Vector2::Scale(p.size(), anchor) + t.anchoredPosition();
}

// Checks `t` and every rectangle below it that a sync from `t` reaches.
::testing::AssertionResult SyncedBelow(const RectTransform& t) {
  if (!t.drivenByCanvas()) {
    const Vector2 want = FullSyncPlace(t);
    const Vector3 have = t.localPosition();
    if (!SameBits(have.x, want.x) || !SameBits(have.y, want.y))
      return ::testing::AssertionFailure() << t.gameObject()->name() << " at (" << have.x << ", " << have.y
                                           << "), a full sync puts it at (" << want.x << ", " << want.y << ")";
  }
  for (const auto& child : t.gameObject()->children()) {
    if (const auto* rect = engine::ComponentCast<RectTransform>(child->transform())) {
      if (auto result = SyncedBelow(*rect); !result) return result;
    }
  }
  return ::testing::AssertionSuccess();
}

class RectSyncTest : public uitest::UiTest {
 protected:
  RectSyncTest() {
    second = MakeCanvas("Second", 1);
    for (int i = 0; i < 14; ++i) Add("node" + std::to_string(i));
  }

  float Any(float lo, float hi) { return random_.Range(lo, hi); }
  Vector2 AnyVector(float lo, float hi) { return {Any(lo, hi), Any(lo, hi)}; }
  int Pick(std::size_t count) { return random_.Range(0, static_cast<int>(count)); }

  // Any rectangle, the canvases' own included (the first canvas's for a
  // plain object).
  RectTransform* AnyRect() {
    const int i = Pick(nodes_.size() + 2);
    if (i == 1) return RootOf(second);
    auto* rect = i == 0 ? nullptr : engine::ComponentCast<RectTransform>(AnyObjectAt(i - 2));
    return rect ? rect : RootOf(canvas);
  }

  engine::Transform* AnyObjectAt(int i) { return nodes_[static_cast<std::size_t>(i)]->transform(); }
  engine::Transform* AnyNode() { return AnyObjectAt(Pick(nodes_.size())); }

  void Add(const std::string& name) {
    RectTransform* parent = AnyRect();
    GameObject* go = random_.Value() < 0.1f ? GameObject::Create(name + " plain", parent)
                                            : GameObject::CreateWith<RectTransform>(name, parent);
    if (auto* rect = engine::ComponentCast<RectTransform>(go->transform()); rect && random_.Value() < 0.7f) {
      rect->SetAnchors(AnyVector(0, 0.5f), AnyVector(0.5f, 1));
      rect->SetPivot(AnyVector(0, 1));
      rect->SetAnchoredPosition(AnyVector(-100, 100));
    }
    nodes_.emplace_back(go);
  }

  void Forget() {
    std::erase_if(nodes_, [](const Ref<GameObject>& r) { return !r; });
  }

  // One setter on one rectangle; the tree below it is synced at once.
  void SetOne(RectTransform* t) {
    switch (random_.Range(0, 11)) {
      case 0: t->SetAnchorMin(AnyVector(0, 1)); break;
      case 1: t->SetAnchorMax(AnyVector(0, 1)); break;
      case 2: t->SetAnchors(AnyVector(0, 0.5f), AnyVector(0.5f, 1)); break;
      case 3: t->SetPivot(AnyVector(-0.2f, 1.2f)); break;
      case 4: t->SetAnchoredPosition(AnyVector(-300, 300)); break;
      case 5: t->SetAnchoredPosition3D({Any(-300, 300), Any(-300, 300), Any(-5, 5)}); break;
      case 6: t->SetSizeDelta(AnyVector(-50, 400)); break;
      case 7: t->SetOffsetMin(AnyVector(-80, 80)); break;
      case 8: t->SetOffsetMax(AnyVector(-80, 80)); break;
      case 9:
        t->SetSizeWithCurrentAnchors(random_.Value() < 0.5f ? RectTransform::Axis::Horizontal
                                                            : RectTransform::Axis::Vertical,
                                     Any(0, 500));
        break;
      default:
        t->SetInsetAndSizeFromParentEdge(static_cast<RectTransform::Edge>(random_.Range(0, 4)), Any(-20, 60),
                                         Any(0, 300));
        break;
    }
  }

  // Anything else that can move a rectangle or what it is placed in.
  void ChangeOne(int step) {
    engine::Transform* t = AnyNode();
    engine::Transform* other = AnyRect();
    switch (random_.Range(0, 13)) {
      case 0: t->SetLocalPosition({Any(-200, 200), Any(-200, 200), Any(-3, 3)}); break;
      case 1: t->SetPosition({Any(0, 540), Any(0, 960), 0}); break;
      case 2: t->Translate({Any(-7, 7), Any(-7, 7), 0}); break;
      case 3: t->SetLocalScale({Any(0.5f, 2), Any(0.5f, 2), 1}); break;
      case 4: t->SetParent(other, random_.Value() < 0.5f); break;
      case 5: t->SetSiblingIndex(random_.Range(0, 4)); break;
      case 6: t->gameObject()->SetActive(!t->gameObject()->activeSelf()); break;
      case 7: engine::Screen::SetSize(random_.Range(300, 1200), random_.Range(400, 2000)); break;
      case 8:
        second->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = random_.Value();
        break;
      case 9:
        // The second canvas nested under a rectangle of the first (its
        // drive released) or back at the root.
        if (random_.Value() < 0.5f) {
          second->transform()->SetParent(AnyNode(), random_.Value() < 0.5f);
        } else {
          second->transform()->SetParent(nullptr, random_.Value() < 0.5f);
        }
        second->SetEnabled(!second->enabled());
        break;
      case 10:
        if (nodes_.size() > 8 && !second->transform()->IsChildOf(t)) {
          engine::DestroyImmediate(t->gameObject());
          Forget();
          break;
        }
        [[fallthrough]];
      default: Add("made" + std::to_string(step)); break;
    }
  }

  // The trees of the canvases that the frame's layout syncs.
  static ::testing::AssertionResult CanvasesSynced() {
    for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>()) {
      if (!c->enabled() || !c->isRootCanvas()) continue;
      if (auto result = SyncedBelow(*c->rectTransform()); !result) return result;
    }
    return ::testing::AssertionSuccess();
  }

  engine::Canvas* second = nullptr;
  engine::RandomGenerator random_{4242u};
  std::vector<Ref<GameObject>> nodes_;
};

TEST_F(RectSyncTest, EveryRectangleIsWhereAFullSyncPutsItThroughChangesOfEveryKind) {
  for (int step = 0; step < 3000; ++step) {
    if (random_.Value() < 0.5f) {
      RectTransform* t = AnyRect();
      SetOne(t);
      ASSERT_TRUE(SyncedBelow(*t)) << "step " << step;
    } else {
      ChangeOne(step);
    }
    ASSERT_FALSE(nodes_.empty());
    if (random_.Value() < 0.6f) {
      engine::Canvas::ForceUpdateCanvases();
      ASSERT_TRUE(CanvasesSynced()) << "step " << step;
    }
  }
}

// Each of these leaves a rectangle off its place without syncing it; the
// next frame's layout must find it although nothing else in the tree moved
// since the frame before.
TEST_F(RectSyncTest, TheNextLayoutFindsWhatNoSetterSynced) {
  struct Case {
    const char* what;
    std::function<void(RectTransform* deep)> change;
  };
  const Case cases[] = {
      {"a move from outside", [](RectTransform* deep) { deep->SetLocalPosition({0.1f, 0.7f, 0}); }},
      {"a world move", [](RectTransform* deep) { deep->SetPosition({123.4567f, 89.1011f, 0}); }},
      {"a new rectangle under a synced one",
       [](RectTransform* deep) { GameObject::CreateWith<RectTransform>("new", deep); }},
      {"the screen", [](RectTransform*) { engine::Screen::SetSize(777, 1333); }},
      {"a canvas nested, then enabled",
       [this](RectTransform* deep) {
         second->transform()->SetParent(deep, false);
         second->SetEnabled(false);
         second->SetEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* top = RootOf(canvas);
    RectTransform* mid = MakeRect("mid", top, {0.3f, 0.7f}, {13.3f, -7.7f}, {301.7f, 211.3f});
    mid->SetAnchors({0.1f, 0.2f}, {0.9f, 0.7f});
    RectTransform* deep = MakeRect("deep", mid, {0.37f, 0.61f}, {3.3f, 1.1f}, {31.9f, 17.3f});
    deep->SetPivot({0.3f, 0.9f});
    engine::Canvas::ForceUpdateCanvases();
    engine::Canvas::ForceUpdateCanvases();
    c.change(deep);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(CanvasesSynced());
    second->transform()->SetParent(nullptr, false);
    engine::DestroyImmediate(mid->gameObject());
  }
}

}  // namespace
