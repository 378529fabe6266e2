// Device-conditional padding: each anchor kind with and without accepted
// pads, applied twice for the same layout; the conditions' table.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/padding/Padinator.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector2;
using Pad = Padinator::Pad;
using Info = Padinator::ConditionInfo;

// The defaulted comparison is exact, float by float, so equality of two layouts means that no
// rounding has crept in between them.
struct Layout {
  Vector2 position, offsetMin, offsetMax;
  friend bool operator==(const Layout&, const Layout&) = default;
};

// Lets a failed comparison print both layouts as numbers.
std::ostream& operator<<(std::ostream& out, const Layout& l) {
  return out << "pos " << l.position.x << "," << l.position.y << " min " << l.offsetMin.x << "," << l.offsetMin.y
             << " max " << l.offsetMax.x << "," << l.offsetMax.y;
}

class PadinatorTest : public testsupport::EngineTest {
 protected:
  PadinatorTest() {
    Padinator::Conditions::ResetForTests();
    engine::Screen::SetSize(540, 960);
    parent = static_cast<engine::RectTransform*>(engine::GameObject::CreateWith<engine::RectTransform>("Canvas")->transform());
    parent->SetSizeDelta({1080, 1920});
  }
  ~PadinatorTest() override { Padinator::Conditions::ResetForTests(); }

  // A rectangle with the anchors, then a Padinator switched on over it.
  Padinator* Padded(Vector2 anchorMin, Vector2 anchorMax, std::vector<Pad> pads) {
    // The scope puts off switching the new object on until the function returns. The pads assigned
    // after AddComponent are thus in place when the Padinator first applies them.
    engine::BuildScope scope;
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Panel", parent);
    rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition({10, 20});
    rect->SetSizeDelta({-40, -60});
    // Taken before the component is added, so this is the unpadded layout that the tests measure
    // against.
    before = Now();
    auto* p = go->AddComponent<Padinator>();
    p->pads = std::move(pads);
    return p;
  }
  Layout Now() const { return {rect->anchoredPosition(), rect->offsetMin(), rect->offsetMax()}; }

  engine::RectTransform* parent = nullptr;
  // The panel made by the latest call to Padded; that call also overwrites before.
  engine::RectTransform* rect = nullptr;
  Layout before;
};

TEST_F(PadinatorTest, EachAnchorKindMovesOrShrinksByTheAcceptedPadsOnce) {
  Padinator::Conditions::SetBannerAdsSource([] { return true; });
  // A pad is given as top, bottom and conditions, and the flag in Info negates its condition.
  const Pad banner{0, 85, {Info{false, "BannerAds"}}};
  const Pad notch{90, 0, {}};
  const Pad never{500, 500, {Info{false, "Android"}}};  // a desktop is not Android
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax;
    std::vector<Pad> pads;
    float positionDy, minDy, maxDy;  // a centred pivot moves by half an edge's change
  };
  // With notch and banner the top is 90 and the bottom 85. A point anchor moves as a whole by 85 -
  // 90 = -5. At full height the lower edge rises by 85 and the upper one drops by 90, so the
  // centre moves by (85 - 90) / 2 = -2.5. Anchors from 0.2 to 0.8 do not span the full height, so
  // that panel moves like a point.
  const std::vector<Case> cases = {
      {"point: moves by bottom - top", {0.5f, 1}, {0.5f, 1}, {notch, banner, never}, -5, -5, -5},
      {"point, notch only: down by 90", {0.5f, 1}, {0.5f, 1}, {notch}, -90, -90, -90},
      {"full height: both edges in", {0, 0}, {1, 1}, {notch, banner, never}, -2.5f, 85, -90},
      {"full height, banner only: lower edge up 85", {0, 0}, {1, 1}, {banner}, 42.5f, 85, 0},
      {"partial stretch: moves by bottoms - tops", {0, 0.2f}, {1, 0.8f}, {notch, banner}, -5, -5, -5},
      {"horizontal stretch only", {0, 0.5f}, {1, 0.5f}, {banner}, 85, 85, 85},
      {"no pad accepted", {0, 0}, {1, 1}, {never}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Padinator* p = Padded(c.anchorMin, c.anchorMax, c.pads);
    const Layout first = Now();
    EXPECT_NEAR(first.position.y - before.position.y, c.positionDy, 1e-3);
    EXPECT_NEAR(first.offsetMin.y - before.offsetMin.y, c.minDy, 1e-3);
    EXPECT_NEAR(first.offsetMax.y - before.offsetMax.y, c.maxDy, 1e-3);
    // Pads act on the vertical axis only, so the horizontal offsets must stay as they were.
    EXPECT_FLOAT_EQ(first.offsetMin.x, before.offsetMin.x);
    // If a pass started from the current layout instead, the banner-only row at full height would
    // lift its lower edge from 85 to 170 here and to 255 with the next call.
    p->Apply();
    p->ApplyNewResolution();
    EXPECT_EQ(Now(), first) << "applying again starts from the captured layout";
    p->Restore();
    EXPECT_EQ(Now(), before);
    // Each row builds its own panel under the shared parent, so the old one is removed first; rect
    // must not be used again until Padded sets it.
    engine::DestroyImmediate(rect->gameObject());
  }
}

TEST_F(PadinatorTest, TheBannerPadFollowsWhetherAdsAreShown) {
  bool ads = true;
  // The lambda holds ads by reference, so changing the variable below changes what the condition
  // reports at the next Apply.
  Padinator::Conditions::SetBannerAdsSource([&] { return ads; });
  Padinator* p = Padded({0, 0}, {1, 1}, {Pad{0, 85, {Info{false, "BannerAds"}}}});
  EXPECT_NEAR(rect->offsetMin().y - before.offsetMin.y, 85, 1e-3);
  ads = false;  // the ads-off purchase
  p->Apply();
  EXPECT_EQ(Now(), before);
}

TEST_F(PadinatorTest, ConditionsReadTheDevice) {
  struct Case {
    int width, height;
    Info info;
    bool accepted;
  };
  // The screen rows turn on width divided by height: 0.5 counts as long and 0.51 does not, 0.8
  // counts as a tablet and 0.7 does not. An unknown condition name is accepted whether it is
  // negated or not, so it never holds a pad back.
  const std::vector<Case> cases = {
      {500, 1000, Info{false, "LongDevice"}, true},
      {510, 1000, Info{false, "LongDevice"}, false},
      {500, 1000, Info{true, "LongDevice"}, false},
      {510, 1000, Info{true, "LongDevice"}, true},
      {800, 1000, Info{false, "AspectBasedTablet"}, true},
      {700, 1000, Info{false, "AspectBasedTablet"}, false},
      {540, 960, Info{false, "NoSuchThing"}, true},
      {540, 960, Info{true, "NoSuchThing"}, true},
      {540, 960, Info{false, "iPhoneX"}, false},
      {540, 960, Info{false, "iOS"}, false},
  };
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((Pad{1, 1, {c.info}}.Accept()), c.accepted) << c.info.ToString() << " at " << c.width << "x" << c.height;
  }
  // A pad without conditions is accepted everywhere.
  EXPECT_TRUE(Pad{}.Accept());
  EXPECT_EQ(Padinator::Conditions::Names(),
            (std::vector<std::string>{"Android", "iOS", "iPhoneX", "Tablet", "AspectBasedTablet", "LongDevice",
                                      "BannerAds"}));
  const Pad two{0, 0, {Info{false, "BannerAds"}, Info{true, "LongDevice"}}};
  EXPECT_EQ(two.ToString(), "Is BannerAds && Not LongDevice");
}

TEST_F(PadinatorTest, EachAppliedPadIsLoggedAndTheDefaultPadWaitsForANotch) {
  Padded({0.5f, 1}, {0.5f, 1}, {Pad{90, 0, {Info{true, "iPhoneX"}}}});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=blue>[Panel] Apply 'Not iPhoneX'</color>"));

  Padinator defaults;
  ASSERT_EQ(defaults.pads.size(), 1u);
  EXPECT_EQ(defaults.pads[0].top, 90);
  EXPECT_EQ(defaults.pads[0].bottom, 85);
  EXPECT_FALSE(defaults.pads[0].Accept()) << "no notch on a desktop";

  auto* marker = engine::GameObject::Create("Notch");
  // Adding the component switches its object off here, since the iPhoneX condition does not hold
  // on this screen.
  marker->AddComponent<iPhoneX>();
  EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
