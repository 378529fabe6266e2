// The controller's registry, copies of open popups, the rules for opening
// over the top popup, the back key, the closing fade, and closing once.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/input/Keyboard.h"
#include "tests/framework/popups/PopupTestScene.h"
#include "tests/support/EngineFixture.h"

namespace {

using popuptest::PopupA;
using popuptest::PopupB;
using popuptest::PopupC;
using popuptest::Stage;
using State = Vantle::Popup::State;

// A sixteenth of a second is exact in binary, so adding frames brings no rounding. The 8 frames of
// Settle make 0.5 s, against 0.25 s for a show and 0.2 s for a dismissal.
constexpr double kStep = 0.0625;

// Counts how often the back key finds no popup to close.
class CountingController : public Vantle::AbstractPopupController {
 public:
  int nothingToDismiss = 0;
  void OnNoPopupToDismiss() override { ++nothingToDismiss; }
};

class TestShop : public popuptest::TracePopup {};
// Derives from TestShop so that the shop rule can be tried with a popup whose exact type is not
// the one asked for.
class SeasonShop : public TestShop {};

// Matches any part of a line, so callers can leave out the frame number in front. A short text
// also matches longer hook names: "A.OnResumed" is found in "A.OnResumedActive" too.
bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
int CountOf(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

class PopupControllerTest : public testsupport::EngineTest {
 protected:
  // The controllers keep static state and the keyboard is global, so both are cleared before a
  // test builds its stage. The stage member already exists here but holds no objects until Build.
  PopupControllerTest() {
    Vantle::PopupController::ResetForTests();
    Vantle::AbstractPopupController::ResetForTests();
    engine::Keyboard::Reset();
  }
  ~PopupControllerTest() override { engine::Keyboard::Reset(); }

  void Frames(int count) { Run(count, kStep); }
  // Long enough for any show or dismissal to end.
  void Settle() { Frames(8); }

  // Registers A and B as scene popups, both switched off, and runs one frame before anything is
  // shown. The entries have to be set inside the callback, because the controller builds its
  // registry when it wakes.
  void BuildAB() {
    stage.Build([&](Stage& s) {
      a = popuptest::MakePopup<PopupA>("A", s.root, &s.tape);
      b = popuptest::MakePopup<PopupB>("B", s.root, &s.tape);
      s.controller->popups = {Vantle::PopupEntry::Scene(a), Vantle::PopupEntry::Scene(b)};
    });
    Frames(1);
  }

  Stage stage;
  // Null until the stage is built. The scene owns the popups; these pointers only refer to them.
  PopupA* a = nullptr;
  PopupB* b = nullptr;
};

TEST_F(PopupControllerTest, AskingForAnOpenPopupOpensACopyThatIsDestroyedWhenClosed) {
  BuildAB();
  // The second Show finds A already open and builds its copy from this template, so it has to be
  // set before that call.
  a->copyTemplate = popuptest::TemplateOf<PopupA>("A", &stage.tape);
  stage.controller->Show<PopupA>(true, {});
  Settle();
  Vantle::Popup* copy = stage.controller->Show<PopupA>(true, {});
  Settle();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, a);
  EXPECT_EQ(copy->gameObject()->name(), "A(Instance)");
  EXPECT_TRUE(copy->IsInstance());
  EXPECT_EQ(static_cast<PopupA*>(copy)->instantiated, 1);
  EXPECT_EQ(stage.container->Popups(), (std::vector<Vantle::Popup*>{a, copy}));
  EXPECT_EQ(a->state(), State::Paused);

  // The reference turns false once its object is destroyed, so it can still be tested when the raw
  // pointer no longer may be used.
  engine::Ref<Vantle::Popup> copyRef(copy);
  copy->OnCloseButtonClicked();
  Settle();
  EXPECT_FALSE(copyRef) << "the copy is destroyed once closed";
  // The copy never took A's place in the registry, so asking for the type still leads to the
  // original, which resumes once the copy is gone.
  EXPECT_EQ(stage.controller->Registered(typeid(PopupA)), a);
  EXPECT_EQ(stage.container->Current(), a);
  EXPECT_EQ(a->state(), State::Shown);
  EXPECT_TRUE(a->gameObject()->activeSelf());
}

// With early instantiation the popup is registered, switched off, before anyone asks for it.
// Without it the registry gives null until the first Show, which builds the popup and logs that.
// On both roads OnInstantiate runs once and the instance ends up under the popup root.
TEST_F(PopupControllerTest, TemplatesAreBuiltOnceAndPreparedOnEitherRoad) {
  struct Case {
    bool early;
    bool builtBeforeShow;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.early ? "early" : "lazy");
    Stage s;
    s.Build([&](Stage& st) {
      // Set while the stage is still being filled, since the registry is built from these fields
      // as the controller wakes.
      st.controller->earlyPopupInstantiation = c.early;
      st.controller->popups = {Vantle::PopupEntry::Prefab<PopupC>(popuptest::TemplateOf<PopupC>("C", &st.tape))};
    });
    Frames(1);
    auto* registered = static_cast<PopupC*>(s.controller->Registered(typeid(PopupC)));
    EXPECT_EQ(registered != nullptr, c.builtBeforeShow);
    if (registered) {
      EXPECT_FALSE(registered->gameObject()->activeSelf());
    }

    auto* shown = static_cast<PopupC*>(s.controller->Show<PopupC>(true, {}));
    Settle();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject()->name(), "C(Prefab Instance)");
    EXPECT_EQ(shown->instantiated, 1);
    EXPECT_EQ(s.controller->Registered(typeid(PopupC)), shown);
    EXPECT_EQ(shown->transform()->parent(), s.root);
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Vantle::PopupController instantiate popuptest::PopupC"), !c.early);
    shown->Dismiss(false);
    // The next case checks whether the instantiate line is there, so lines of this one must not
    // remain.
    log.Clear();
  }
}

// The flags are weighed in order. A top frame refuses the newcomer whatever else is set. Otherwise
// dismissCurrent closes the top popup, but only if it is dismissable; failing that, pauseCurrent
// decides between pausing it and leaving it open underneath.
TEST_F(PopupControllerTest, OpeningOverTheTopPopupFollowsItsFlags) {
  struct Case {
    const char* name;
    bool topIsTopFrame;
    bool topDismissable;
    bool dismissCurrent;
    bool pauseCurrent;
    bool opens;
    State topAfter;
    bool topActive;
  };
  const std::vector<Case> cases = {
      {"top frame refuses", true, true, true, true, false, State::Shown, true},
      {"replaced", false, true, true, true, true, State::Closed, false},
      {"not dismissable: paused", false, false, true, true, true, State::Paused, false},
      {"not dismissable, no pause: left open", false, false, true, false, true, State::Shown, true},
      {"game's form: paused", false, true, false, true, true, State::Paused, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    PopupA* top = nullptr;
    s.Build([&](Stage& st) {
      top = popuptest::MakePopup<PopupA>("A", st.root, &st.tape);
      top->isTopFrame = c.topIsTopFrame;
      top->dismissable = c.topDismissable;
      st.controller->popups = {Vantle::PopupEntry::Scene(top),
                               Vantle::PopupEntry::Scene(popuptest::MakePopup<PopupB>("B", st.root, &st.tape))};
    });
    s.controller->Show<PopupA>(true, {});
    Settle();
    // Restarting the tape drops the lines of A's own opening, so the checks below see only what
    // the second opening caused.
    s.tape.Start();
    Vantle::Popup* opened = s.controller->Show<PopupB>(true, {}, c.dismissCurrent, c.pauseCurrent);
    Settle();
    EXPECT_EQ(opened != nullptr, c.opens);
    // Two popups remain only if B opened and A was kept. A refusal leaves A alone, a replacement
    // leaves B alone.
    EXPECT_EQ(s.container->PopupCount(), c.opens && c.topAfter != State::Closed ? 2 : 1);
    EXPECT_EQ(top->state(), c.topAfter);
    EXPECT_EQ(top->gameObject()->activeSelf(), c.topActive);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "[Vantle.PopupController] Cannot push on top popup"),
              c.topIsTopFrame);
    if (c.topAfter == State::Closed) {
      // Replaced: closed at once, and neither container nor controller hears of it.
      EXPECT_TRUE(Has(s.tape.lines, "A.OnDismissed"));
      EXPECT_FALSE(Has(s.tape.lines, "controller.onBeginDismiss(A)"));
      EXPECT_FALSE(Has(s.tape.lines, "controller.onDismissed(A)"));
    }
    if (c.opens && c.topActive) {
      // A popup left open below only hears that it is active again.
      opened->Dismiss(true);
      Settle();
      EXPECT_TRUE(Has(s.tape.lines, "A.OnResumedActive"));
      // Compares the end of the line because a plain search for A.OnResumed would also hit
      // A.OnResumedActive, which is expected here.
      EXPECT_FALSE(std::any_of(s.tape.lines.begin(), s.tape.lines.end(),
                               [](const std::string& l) { return l.ends_with("A.OnResumed"); }));
      // With B gone, the hole in the dim layer goes back to the solid zone of the popup left
      // below.
      EXPECT_EQ(s.dim->hole.get(), top->solidZone.get());
    }
    log.Clear();
  }
}

// A copy can leave the stack without its close button being pressed, and this road must destroy it
// as well. The original A is below the copy and is not touched, so the stack ends as A with B on
// top.
TEST_F(PopupControllerTest, ACopyReplacedThroughDismissCurrentIsDestroyedToo) {
  BuildAB();
  a->copyTemplate = popuptest::TemplateOf<PopupA>("A", &stage.tape);
  stage.controller->Show<PopupA>(true, {});
  Settle();
  // Held through a reference from the start, because the copy is expected to be gone by the end.
  engine::Ref<Vantle::Popup> copy(stage.controller->Show<PopupA>(true, {}));
  Settle();
  ASSERT_TRUE(copy);
  stage.controller->Show<PopupB>(true, {}, true, true);
  Settle();
  EXPECT_FALSE(copy);
  EXPECT_EQ(stage.container->Popups(), (std::vector<Vantle::Popup*>{a, b}));
}

// Controller and popup both have to allow the back key. The report that nothing is open depends on
// the controller's flag as well: with the flag off, a press on an empty stack is not counted.
TEST_F(PopupControllerTest, BackKeyClosesOnlyWhatMayClose) {
  struct Case {
    const char* name;
    bool controllerFlag;
    bool popupFlag;
    bool popupOpen;
    bool closes;
    int nothingToDismiss;
  };
  const std::vector<Case> cases = {
      {"both allow", true, true, true, true, 0},
      {"popup refuses", true, false, true, false, 0},
      {"controller refuses", false, true, true, false, 0},
      {"nothing open", true, true, false, false, 1},
      {"nothing open, controller refuses", false, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    PopupA* popup = nullptr;
    // Building with CountingController is what makes the cast at the end of the loop valid.
    s.Build<CountingController>([&](Stage& st) {
      popup = popuptest::MakePopup<PopupA>("A", st.root, &st.tape);
      popup->dismissByBackey = c.popupFlag;
      st.controller->dismissPopupByBackey = c.controllerFlag;
      st.controller->popups = {Vantle::PopupEntry::Scene(popup)};
    });
    if (c.popupOpen) s.controller->Show<PopupA>(true, {});
    Settle();
    // The key is held for one frame so that an update sees it go down, then released so it does
    // not carry over into the next case.
    engine::Keyboard::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Keyboard::InjectKey(engine::KeyCode::Escape, false);
    Settle();
    // The popupOpen term keeps a popup that was never shown from counting as one closed by the
    // key.
    EXPECT_EQ(popup->state() == State::Closed && c.popupOpen, c.closes);
    EXPECT_EQ(s.container->Current() == nullptr, c.closes || !c.popupOpen);
    EXPECT_EQ(static_cast<CountingController*>(s.controller)->nothingToDismiss, c.nothingToDismiss);
  }
}

TEST_F(PopupControllerTest, OpeningDuringTheClosingFadeRestoresFullAlphaAtOnce) {
  BuildAB();
  stage.controller->Show<PopupA>(true, {});
  Settle();
  a->OnCloseButtonClicked();
  // Two frames are 0.125 s, a little over half of the 0.2 s fade, so the group is partly
  // transparent when B opens.
  Frames(2);
  ASSERT_LT(stage.group->alpha, 1.0f);
  stage.controller->Show<PopupB>(true, {});
  EXPECT_FLOAT_EQ(stage.group->alpha, 1.0f);
  // Waiting past the end of the old fade is the real test: had it kept running, or resumed later,
  // alpha would have dropped again under the open popup B.
  Settle();
  EXPECT_FLOAT_EQ(stage.group->alpha, 1.0f) << "the fade was killed, not paused";
  EXPECT_EQ(stage.container->Popups(), (std::vector<Vantle::Popup*>{b}));
  EXPECT_TRUE(stage.dim->enabled());
}

TEST_F(PopupControllerTest, ClosingTwiceDuringTheClosingAnimationClosesOnce) {
  BuildAB();
  stage.controller->Show<PopupA>(true, {});
  Settle();
  stage.controller->Show<PopupB>(true, {});
  Settle();
  stage.tape.Start();
  // ActOnce is true once for each opening. Closing does not renew it, so a button pressed during
  // the closing animation cannot act a second time; the next Show does.
  EXPECT_TRUE(b->ActOnce());
  b->OnCloseButtonClicked();
  Frames(1);
  EXPECT_FALSE(b->ActOnce()) << "still the same opening while it closes";
  // Both ways of closing are tried again while the first dismissal is still running, and neither
  // may start another one or send its events twice.
  b->OnCloseButtonClicked();
  b->OnCloseByBackPhysics();
  Settle();
  EXPECT_EQ(CountOf(stage.tape.lines, "B.OnBeginDismiss"), 1);
  EXPECT_EQ(CountOf(stage.tape.lines, "controller.onDismissed(B)"), 1);
  // This search also counts OnResumedActive, so 1 means A heard exactly one resume of either kind.
  EXPECT_EQ(CountOf(stage.tape.lines, "A.OnResumed"), 1);
  EXPECT_EQ(stage.container->Current(), a);

  stage.controller->Show<PopupB>(true, {});
  EXPECT_TRUE(b->ActOnce()) << "a new opening acts again";
}

TEST_F(PopupControllerTest, DismissingDuringTheShowEndsTheShow) {
  BuildAB();
  stage.controller->Show<PopupA>(true, {});
  Frames(2);  // the scale tween is running
  a->Dismiss(true);
  Settle();
  // The dismissal must stop the show's tween and whatever follows it. If the show still finished,
  // OnShown would run on a closing popup and the dim layer would get a hole for it.
  EXPECT_FALSE(Has(stage.tape.lines, "A.OnShown"));
  EXPECT_EQ(stage.dim->hole.get(), nullptr);
  EXPECT_FALSE(stage.dim->enabled());
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(PopupControllerTest, APauseOvertakenInTheSameFrameLeavesTheTopPopupOn) {
  BuildAB();
  stage.controller->Show<PopupA>(true, {});
  Settle();
  // No frame runs between this opening and the dismissal after it, so A's pause is still under way
  // when B is gone. If that pause were left to finish, it would switch off A although A is the top
  // popup again.
  stage.controller->Show<PopupB>(false, {});
  b->Dismiss(false);  // closed before A's pause has ended
  Settle();
  EXPECT_EQ(stage.container->Current(), a);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(a->state(), State::Shown);
}

TEST_F(PopupControllerTest, FailuresAreLoggedAndOpenNothing) {
  BuildAB();
  // PopupC is in no entry, so there is nothing to open. The caller gets null and must check for
  // it.
  EXPECT_EQ(stage.controller->Show<PopupC>(true, {}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "No popup of type popuptest::PopupC found on Popups (Vantle::PopupController)"));

  stage.controller->Show<PopupA>(true, {});
  Settle();
  // Calling the container directly skips the step where the controller makes a copy. The container
  // refuses a popup it already shows, so the stack still holds A once.
  stage.container->Show(a, true, {}, false, true);  // no copy on this road
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Vantle.PopupController] Frame already shown"));
  EXPECT_EQ(stage.container->PopupCount(), 1);
}

// ShowShopPopup pauses an ordinary popup and opens the shop over it, but does nothing when the top
// popup is already a shop.
TEST_F(PopupControllerTest, ShopOpensOverOtherPopupsButNotOverAShop) {
  TestShop* shop = nullptr;
  stage.Build([&](Stage& s) {
    a = popuptest::MakePopup<PopupA>("A", s.root, &s.tape);
    shop = popuptest::MakePopup<TestShop>("Shop", s.root, &s.tape);
    auto* season = popuptest::MakePopup<SeasonShop>("Season", s.root, &s.tape);
    s.controller->popups = {Vantle::PopupEntry::Scene(a), Vantle::PopupEntry::Scene(shop),
                            Vantle::PopupEntry::Scene(season)};
  });
  auto* controller = static_cast<Vantle::PopupController*>(stage.controller);
  controller->Show<PopupA>(true, {});
  Settle();
  controller->ShowShopPopup<TestShop>();
  Settle();
  EXPECT_EQ(stage.container->Current(), shop);
  EXPECT_EQ(a->state(), State::Paused);

  // The top popup is the shop itself, so no second one opens, not even a copy, and the count stays
  // at A plus the shop.
  controller->ShowShopPopup<TestShop>();
  Settle();
  EXPECT_EQ(stage.container->PopupCount(), 2);

  // Closing the shop leaves A, and SeasonShop then makes two again. A further request for TestShop
  // has to leave it at two, which it would not if only the exact type counted.
  shop->Dismiss(false);
  controller->Show<SeasonShop>(true, {});
  Settle();
  controller->ShowShopPopup<TestShop>();  // a derived shop counts as a shop
  Settle();
  EXPECT_EQ(stage.container->PopupCount(), 2);
}

TEST_F(PopupControllerTest, DismissAllPopupsClosesTheStackAtOnce) {
  BuildAB();
  stage.controller->Show<PopupA>(true, {});
  // B is opened in the same frame as A, before A has finished showing, so the stack is built from
  // overlapping animations before it settles.
  stage.controller->Show<PopupB>(true, {});
  Settle();
  stage.tape.Start();
  stage.container->DismissAllPopups();
  EXPECT_EQ(stage.container->Current(), nullptr);
  EXPECT_FALSE(stage.dim->enabled());
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  // The stack is emptied from the top, and B is completely closed before A begins. All lines carry
  // frame 0 because no frame runs in between. A is not resumed on the way, the 0.2 s is still
  // passed although nothing is animated, and on this road the controller's onBeginDismiss comes
  // before the popup's own hook.
  const std::vector<std::string> expected = {
      "0 controller.onBeginDismiss(B)", "0 B.OnBeginDismiss(false, 0.2)", "0 B.OnDismissed",
      "0 controller.onDismissed(B)",    "0 controller.onBeginDismiss(A)", "0 A.OnBeginDismiss(false, 0.2)",
      "0 A.OnDismissed",                "0 controller.onDismissed(A)",
  };
  EXPECT_EQ(stage.tape.lines, expected);
}

}  // namespace
