// The pointer hit test: the top-most graphic that takes hits under a point.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;
using uitest::UiTest;

// Builds one scene of overlapping, masked and layered images, changes one aspect of it per case
// and compares the name of the graphic that RaycastTop finds. Points are given in canvas units
// from the centre; Pixel converts them and Hit performs the query. The scene is built afresh for
// each case and removed after it, while the fixture's own canvas stays. A last test changes the
// screen size instead of the scene.
class HitTestTest : public UiTest {
 protected:
  // Canvas units are half a pixel here: the canvas is 1080 x 1920 on a
  // 540 x 960 screen, its centre at pixel (270, 480).
  static Vector2 Pixel(Vector2 canvasFromCentre) { return Vector2(270, 480) + canvasFromCentre * 0.5f; }

  struct Scene {
    engine::Image* back = nullptr;   // 200 x 200 at the centre
    engine::Image* front = nullptr;  // 200 x 200, 100 to the right, drawn later
    engine::CanvasGroup* frontGroup = nullptr;
    engine::Image* masked = nullptr;  // 300 wide, half outside a 100 x 100 mask at (-300, 0)
    engine::Canvas* upper = nullptr;  // a second canvas, sort order 1, later in the scene
    engine::Image* upperImage = nullptr;
  };

  // UpperImage and UnderUpper share the spot (0, 400). The upper one starts inactive, so that spot
  // belongs to the lower canvas until a case switches it on.
  Scene Build() {
    Scene s;
    s.upper = MakeCanvas("Upper", 1);
    s.upperImage = MakeImage("UpperImage", s.upper->transform(), {0, 400}, {100, 100});
    s.upperImage->gameObject()->SetActive(false);
    s.back = MakeImage("Back", root(), {0, 0}, {200, 200});
    engine::RectTransform* frontHolder = MakeRect("FrontHolder", root(), {0.5f, 0.5f}, {100, 0}, {200, 200});
    s.frontGroup = frontHolder->gameObject()->AddComponent<engine::CanvasGroup>();
    s.front = MakeImage("Front", frontHolder, {0, 0}, {200, 200});
    engine::RectTransform* mask = MakeRect("Mask", root(), {0.5f, 0.5f}, {-300, 0}, {100, 100});
    mask->gameObject()->AddComponent<engine::RectMask2D>();
    // Centred at -300 + 100 = -200, the graphic spans -350 to -50 while the mask shows only -350
    // to -250. That is why the cases hit it at -280 and miss it at -180.
    s.masked = MakeImage("Masked", mask, {100, 0}, {300, 100});
    MakeImage("UnderUpper", root(), {0, 400}, {100, 100});
    return s;
  }

  // Returns the name of the object hit, or an empty string for none. The canvases are updated
  // first because no frame runs between a case's change and its query.
  std::string Hit(Vector2 pixel) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::RaycastResult hit = eventSystem->RaycastTop(pixel);
    return hit.isValid() ? hit.gameObject->name() : "";
  }
};

TEST_F(HitTestTest, TopMostGraphicThatTakesHits) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> change;
    Vector2 point;  // canvas units from the centre
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"overlap: the later sibling is on top", [](Scene&) {}, {50, 0}, "Front"},
      {"only the back one", [](Scene&) {}, {-50, 0}, "Back"},
      {"nothing there", [](Scene&) {}, {0, -600}, ""},
      {"raycastTarget off lets it through", [](Scene& s) { s.front->raycastTarget = false; }, {50, 0}, "Back"},
      {"a group not blocking raycasts", [](Scene& s) { s.frontGroup->blocksRaycasts = false; }, {50, 0}, "Back"},
      {"a disabled group does not count",
       [](Scene& s) {
         // The group is told to let hits through and then disabled, so its setting must no longer
         // count and Front is hit again.
         s.frontGroup->blocksRaycasts = false;
         s.frontGroup->SetEnabled(false);
       },
       {50, 0}, "Front"},
      {"a transparent graphic still takes hits", [](Scene& s) { s.front->color.a = 0; }, {50, 0}, "Front"},
      {"inside the mask", [](Scene&) {}, {-280, 0}, "Masked"},
      {"outside the mask, inside the graphic", [](Scene&) {}, {-180, 0}, ""},
      {"a higher canvas wins over the scene order",
       [](Scene& s) { s.upperImage->gameObject()->SetActive(true); }, {0, 400}, "UpperImage"},
      {"the lower canvas when the upper has nothing there", [](Scene&) {}, {0, 400}, "UnderUpper"},
      {"sort order, not scene order, decides",
       [this](Scene& s) {
         // Both images are active here, and raising the default canvas to 2 puts it above the
         // upper one's 1.
         s.upperImage->gameObject()->SetActive(true);
         canvas->sortingOrder = 2;
       },
       {0, 400}, "UnderUpper"},
      {"an inactive object takes no hits", [](Scene& s) { s.front->gameObject()->SetActive(false); }, {50, 0}, "Back"},
  };
  for (const Case& c : cases) {
    Scene scene = Build();
    c.change(scene);
    EXPECT_EQ(Hit(Pixel(c.point)), c.expected) << c.name;
    // Cases must not see each other's objects. Destroying the upper canvas takes its image along,
    // and Front and Masked are removed through their parents, so that the holder and the mask go
    // too.
    for (engine::GameObject* go : {scene.back->gameObject(), scene.upper->gameObject()}) engine::DestroyImmediate(go);
    engine::DestroyImmediate(scene.front->transform()->parent()->gameObject());
    engine::DestroyImmediate(scene.masked->transform()->parent()->gameObject());
    engine::DestroyImmediate(canvas->transform()->Find("UnderUpper")->gameObject());
    // The default canvas outlives the case, so a sort order of 2 would carry over into the next
    // one.
    canvas->sortingOrder = 0;
  }
}

TEST_F(HitTestTest, TheHitFollowsTheScreenSize) {
  // At 540 x 960 the image covers pixels 440 to 540 across and 860 to 960 up. Doubling the screen
  // moves it to 880 to 1080 and 1720 to 1920, so the old point misses and (1060, 1900) hits.
  engine::Image* corner = MakeImage("Corner", root(), {440, 860}, {200, 200});
  (void)corner;
  EXPECT_EQ(Hit({530, 950}), "Corner");
  engine::Screen::SetSize(1080, 1920);
  EXPECT_EQ(Hit({530, 950}), "");
  EXPECT_EQ(Hit({1060, 1900}), "Corner");
}

}  // namespace
