// The screen controller collects the screens below its root, shown or not,
// and shows one main screen at a time; an overlay keeps its state. A screen
// switches itself with its hooks around the switch.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/screens/UIBase.h"
#include "game/screens/UIController.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

// Screens that write down their hooks and whether their object was on.
template <class T>
class RecordingUI : public UIBase<T> {
 public:
  std::string name;
  // Notes are dropped while this is null, so a hook that runs before Make has set it leaves no
  // trace.
  std::vector<std::string>* journal = nullptr;
  void BeforeGameStart() override { Note("before"); }
  void AfterGameEnd() override { Note("after"); }

 protected:
  void OnShowing() override { Note("showing"); }
  void OnShown() override { Note("shown"); }
  void OnHiding() override { Note("hiding"); }
  void OnHidden() override { Note("hidden"); }

 private:
  // The suffix is read at the moment the hook runs, which shows on which side of the switch it was
  // called: "a hiding on" comes before the object goes off, "a hidden off" after.
  void Note(const char* hook) {
    if (journal) journal->push_back(name + " " + hook + (this->gameObject()->activeSelf() ? " on" : " off"));
  }
};

// Each screen needs a class of its own, since ShowOnly and Current pick a screen by type.
class ScreenA : public RecordingUI<ScreenA> {};
class ScreenB : public RecordingUI<ScreenB> {};
class ScreenC : public RecordingUI<ScreenC> {};
class Overlay : public RecordingUI<Overlay> {};

class UIControllerTest : public testsupport::EngineTest {
 protected:
  // Creation order matters: it gives the hierarchy order a, overlay, group with b, c that the
  // tests expect. Only a and the overlay start switched on.
  void SetUp() override {
    UIController::ResetForTests();
    engine::BuildScope scope;
    GameObject* root = GameObject::Create("UI");
    controller = root->AddComponent<UIController>();
    controller->uiRoot = root->transform();
    a = Make<ScreenA>("a", root, true);
    overlay = Make<Overlay>("overlay", root, true);
    // This flag keeps the overlay out of MainUIs, and so out of the switching done by ShowOnly.
    overlay->separated = true;
    // A screen nested below a plain object still counts.
    GameObject* group = GameObject::Create("group", root->transform());
    b = Make<ScreenB>("b", group, false);
    c = Make<ScreenC>("c", root, false);
  }
  // Current is kept per screen class, so each class is reset separately, or the next test could
  // meet a screen of this one.
  void TearDown() override {
    UIController::ResetForTests();
    ScreenA::ResetForTests();
    ScreenB::ResetForTests();
    ScreenC::ResetForTests();
    Overlay::ResetForTests();
  }

  // The object is switched directly instead of through the controller. Tests that compare the
  // journal clear it first, so nothing noted during the setup counts.
  template <class T>
  T* Make(const char* name, GameObject* parent, bool on) {
    GameObject* go = GameObject::Create(name, parent->transform());
    T* screen = go->AddComponent<T>();
    screen->name = std::string(name);
    screen->journal = &notes;
    go->SetActive(on);
    return screen;
  }

  // One digit per screen in the order a, b, c, overlay, which is not the hierarchy order: "0101"
  // means b and the overlay are on.
  std::string Shown() const {
    std::string text;
    for (const auto* s : std::vector<const IUIBase*>{a, b, c, overlay}) text += s->IsShown() ? "1" : "0";
    return text;
  }

  // All four screens write to this one list, so it also keeps the order of hooks between different
  // screens.
  std::vector<std::string> notes;
  UIController* controller = nullptr;
  ScreenA* a = nullptr;
  ScreenB* b = nullptr;
  ScreenC* c = nullptr;
  Overlay* overlay = nullptr;
};

// The walk goes depth first: b, inside the third child, comes before c, the fourth. Both are
// listed although they are switched off.
TEST_F(UIControllerTest, CollectsEveryScreenInHierarchyOrderAndTheMainOnesApart) {
  const std::vector<IUIBase*> all = controller->AllUIs();
  const std::vector<IUIBase*> main = controller->MainUIs();
  EXPECT_EQ(all, (std::vector<IUIBase*>{a, overlay, b, c}));
  EXPECT_EQ(main, (std::vector<IUIBase*>{a, b, c}));
}

// The cases share one controller, so each starts from the main screen the last one left: a to b, b
// to c, c to a, a to c, c to a. Only the overlay is set anew for each case.
TEST_F(UIControllerTest, ShowOnlyShowsOneMainScreenAndLeavesTheOverlayAlone) {
  struct Case {
    bool overlayOn;
    int show;           // 0 a, 1 b, 2 c
    const char* shown;  // a b c overlay
  };
  const std::vector<Case> cases = {
      {true, 1, "0101"}, {true, 2, "0011"}, {false, 0, "1000"}, {false, 2, "0010"}, {true, 0, "1001"},
  };
  for (const Case& c0 : cases) {
    SCOPED_TRACE(std::to_string(c0.show) + (c0.overlayOn ? " with overlay" : ""));
    overlay->gameObject()->SetActive(c0.overlayOn);
    if (c0.show == 0) controller->ShowOnly<ScreenA>();
    if (c0.show == 1) controller->ShowOnly<ScreenB>();
    if (c0.show == 2) controller->ShowOnly<ScreenC>();
    EXPECT_EQ(Shown(), c0.shown);
  }
}

TEST_F(UIControllerTest, ShowAndHideRunTheirHooksAroundTheSwitchAndOnlyWhenNeeded) {
  notes.clear();
  // The old screen finishes hiding before the new one begins to show, so two main screens are
  // never on together here.
  controller->ShowOnly<ScreenB>();
  // a is hidden, b shown; c and the overlay are not touched.
  EXPECT_EQ(notes, (std::vector<std::string>{"a hiding on", "a hidden off", "b showing off", "b shown on"}));
  notes.clear();
  controller->ShowOnly<ScreenB>();
  EXPECT_TRUE(notes.empty()) << "a shown screen was shown again";
}

// A hook must reach a hidden screen without switching it on, hence "off" for b and c in both
// rounds. Each round follows the hierarchy order.
TEST_F(UIControllerTest, EveryScreenGetsTheLevelHooksTheOverlayAndHiddenOnesIncluded) {
  notes.clear();
  controller->BeforeGameStart();
  controller->AfterGameEnd();
  EXPECT_EQ(notes, (std::vector<std::string>{"a before on", "overlay before on", "b before off", "c before off",
                                             "a after on", "overlay after on", "b after off", "c after off"}));
}

TEST_F(UIControllerTest, ADestroyedScreenLeavesTheLists) {
  // Destroyed at once and with no frame run afterwards, b must already be missing from the next
  // MainUIs call.
  engine::DestroyImmediate(b->gameObject());
  EXPECT_EQ(controller->MainUIs(), (std::vector<IUIBase*>{a, c}));
  controller->ShowOnly<ScreenC>();
  EXPECT_TRUE(c->IsShown());
  // ShowOnly has just hidden a, yet Current still returns it: being hidden does not unregister a
  // screen.
  EXPECT_EQ(ScreenA::Current(), a);
}

}  // namespace
