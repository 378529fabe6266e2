// Pointer events from scripted fingers: the order of enter, down, up,
// click and exit, bubbling to the nearest handler, and drags that take the
// press away.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::PointerEventData;
using engine::Vector2;
using uitest::UiTest;

using Log = std::vector<std::string>;

// Scripts finger input frame by frame and compares the handler calls it causes with an expected
// log. Down, MoveTo and Up each inject one finger change and then run a frame, so the calls have
// happened by the time they return. Recorder and DragRecorder append the event and their object's
// name to the fixture's one log, which keeps the order between different objects visible. Further
// handlers destroy their own object or the event system in the middle of a click, to check that
// dispatch survives it.
class Recorder : public engine::Behaviour,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
 public:
  explicit Recorder(Log* log) : log_(log) {}
  void OnPointerEnter(const PointerEventData&) override { Add("enter"); }
  void OnPointerExit(const PointerEventData&) override { Add("exit"); }
  void OnPointerDown(const PointerEventData&) override { Add("down"); }
  void OnPointerUp(const PointerEventData&) override { Add("up"); }
  void OnPointerClick(const PointerEventData& data) override {
    Add("click");
    lastClickFinger = data.pointerId;
  }
  // Stays -1 until a click arrives, so it cannot be mistaken for finger 0.
  int lastClickFinger = -1;

 private:
  void Add(const char* what) { log_->push_back(std::string(what) + " " + gameObject()->name()); }
  // Not owned: it points to the fixture's log, which other recorders in the same test write to as
  // well.
  Log* log_;
};

// Has no press or hover handlers, so an object carrying only this one logs nothing but its part in
// a drag.
class DragRecorder : public engine::Behaviour,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  explicit DragRecorder(Log* log) : log_(log) {}
  void OnInitializePotentialDrag(const PointerEventData&) override { Add("potential"); }
  void OnBeginDrag(const PointerEventData&) override { Add("begin"); }
  void OnDrag(const PointerEventData&) override { Add("drag"); }
  void OnEndDrag(const PointerEventData&) override { Add("end"); }

 private:
  void Add(const char* what) { log_->push_back(std::string(what) + " " + gameObject()->name()); }
  Log* log_;
};

class PointerEventsTest : public UiTest {
 protected:
  // 200 x 200 canvas units at the centre: pixels 220..320 by 430..530.
  static constexpr Vector2 kOnButton{270, 480};
  static constexpr Vector2 kOffButton{100, 100};

  // A null parent means the canvas root. The Recorder is attached here, so it comes before any
  // handler that a test adds later.
  engine::Image* Button(const std::string& name = "Button", engine::Transform* parent = nullptr) {
    engine::Image* image = MakeImage(name, parent ? parent : root(), {0, 0}, {200, 200});
    image->gameObject()->AddComponent<Recorder>(&log);
    return image;
  }

  void Down(Vector2 p, int finger = 0) {
    engine::FingerInput::InjectDown(finger, p);
    Step();
  }
  void MoveTo(Vector2 p, int finger = 0) {
    engine::FingerInput::InjectMove(finger, p);
    Step();
  }
  void Up(Vector2 p, int finger = 0) {
    engine::FingerInput::InjectUp(finger, p);
    Step();
  }

  Log log;
};

TEST_F(PointerEventsTest, PressAndReleaseOnOneImageClicks) {
  Button();
  Down(kOnButton);
  EXPECT_EQ(log, (Log{"enter Button", "down Button"}));
  Up(kOnButton);
  // Lifting the finger also ends the hover, so an exit follows the click although the finger never
  // left the image.
  EXPECT_EQ(log, (Log{"enter Button", "down Button", "up Button", "click Button", "exit Button"}));
}

TEST_F(PointerEventsTest, MovingOffExitsAndReleasingElsewhereGivesNoClick) {
  Button();
  Down(kOnButton);
  MoveTo(kOffButton);
  EXPECT_EQ(log.back(), "exit Button");
  Up(kOffButton);
  // The release still goes to the object that was pressed, even with the finger elsewhere; only
  // the click is dropped.
  EXPECT_EQ(log, (Log{"enter Button", "down Button", "exit Button", "up Button"}));
}

TEST_F(PointerEventsTest, ComingBackBeforeTheReleaseStillClicks) {
  Button();
  Down(kOnButton);
  MoveTo(kOffButton);
  // Nothing here handles drags, so the long way out and back does not cost the button its press.
  // The click depends on where the finger is released.
  MoveTo(kOnButton + Vector2(5, 0));
  Up(kOnButton + Vector2(5, 0));
  EXPECT_EQ(log, (Log{"enter Button", "down Button", "exit Button", "enter Button", "up Button", "click Button",
                      "exit Button"}));
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandler) {
  engine::RectTransform* panel = MakeRect("Panel", root(), {0.5f, 0.5f}, {0, 0}, {400, 400});
  panel->gameObject()->AddComponent<Recorder>(&log);
  MakeImage("Icon", panel, {0, 0}, {200, 200});
  Down(kOnButton);
  Up(kOnButton);
  // The icon itself has no handler; enter and exit go to every object of
  // the hovered chain, so the panel hears them too.
  EXPECT_EQ(log, (Log{"enter Panel", "down Panel", "up Panel", "click Panel", "exit Panel"}));

  log.clear();
  // Inner covers the same area as Icon and is added after it, so it takes the hit. It handles the
  // press itself, and the panel gets only enter and exit.
  Button("Inner", panel);
  Down(kOnButton);
  Up(kOnButton);
  EXPECT_EQ(log, (Log{"enter Inner", "enter Panel", "down Inner", "up Inner", "click Inner", "exit Inner",
                      "exit Panel"}));
}

TEST_F(PointerEventsTest, ADragTakesThePressAwayFromTheItem) {
  // The list has no image of its own; it receives the drag by bubbling up from the item.
  engine::RectTransform* list = MakeRect("List", root(), {0.5f, 0.5f}, {0, 0}, {600, 600});
  list->gameObject()->AddComponent<DragRecorder>(&log);
  Button("Item", list);
  Down(kOnButton);
  EXPECT_EQ(log, (Log{"enter Item", "down Item", "potential List"}));
  log.clear();
  MoveTo(kOnButton + Vector2(0, 4));  // below the 10-pixel threshold
  EXPECT_TRUE(log.empty());
  MoveTo(kOnButton + Vector2(0, 30));
  // All three come in one frame: the drag begins, the item loses its press through an early up,
  // and the first drag step follows.
  EXPECT_EQ(log, (Log{"begin List", "up Item", "drag List"}));
  log.clear();
  Up(kOnButton + Vector2(0, 30));
  // The release point y = 510 is still within the item's 430 to 530, so the hover lasts until now.
  // There is no click, because the press was already taken away.
  EXPECT_EQ(log, (Log{"end List", "exit Item"}));
}

TEST_F(PointerEventsTest, TwoFingersClickTwoButtonsIndependently) {
  engine::Image* left = MakeImage("Left", root(), {-300, 0}, {200, 200});
  engine::Image* right = MakeImage("Right", root(), {300, 0}, {200, 200});
  auto* leftRecorder = left->gameObject()->AddComponent<Recorder>(&log);
  auto* rightRecorder = right->gameObject()->AddComponent<Recorder>(&log);
  // One canvas unit is half a pixel here, so an offset of 300 units lands 150 pixels from the
  // centre at 270.
  const Vector2 leftPixel(120, 480), rightPixel(420, 480);
  Down(leftPixel, 0);
  Down(rightPixel, 1);
  // The second finger lifts first, so its click must not end or claim the press of the finger
  // still down.
  Up(rightPixel, 1);
  Up(leftPixel, 0);
  EXPECT_EQ(leftRecorder->lastClickFinger, 0);
  EXPECT_EQ(rightRecorder->lastClickFinger, 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "click Left"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "click Right"), 1);
}

class SelfDestroyingButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEventData&) override { engine::DestroyImmediate(gameObject()); }
};

TEST_F(PointerEventsTest, AHandlerMayDestroyItsObject) {
  engine::Image* button = Button();
  button->gameObject()->AddComponent<SelfDestroyingButton>();
  // Turns false once the object is destroyed, which a raw pointer could not show.
  engine::Ref<engine::GameObject> ref(button->gameObject());
  Down(kOnButton);
  Up(kOnButton);
  EXPECT_FALSE(ref);
  // The same spot is now empty: pressing it again must reach nothing and leave the count at one.
  Down(kOnButton);
  Up(kOnButton);
  EXPECT_EQ(std::count(log.begin(), log.end(), "click Button"), 1);
}

// Closes the whole interface, event system included, from a click.
class Quitter : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  explicit Quitter(engine::GameObject* eventSystem) : eventSystem_(eventSystem) {}
  void OnPointerClick(const PointerEventData&) override {
    if (engine::GameObject* go = eventSystem_.get()) engine::DestroyImmediate(go);
  }

 private:
  // A Ref rather than a raw pointer, because the button outlives the event system. On the later
  // click get() returns null and nothing more is destroyed.
  engine::Ref<engine::GameObject> eventSystem_;
};

TEST_F(PointerEventsTest, AClickMayDestroyTheEventSystemItself) {
  engine::Image* button = Button();
  button->gameObject()->AddComponent<Quitter>(eventSystem->gameObject());
  Down(kOnButton);
  Up(kOnButton);
  EXPECT_EQ(engine::EventSystem::current(), nullptr);
  // No exit follows the click as it does in an ordinary release, since the event system went away
  // during the dispatch.
  EXPECT_EQ(log.back(), "click Button");

  // A new one takes over from the next frame.
  log.clear();
  engine::GameObject::Create("EventSystem 2")->AddComponent<engine::EventSystem>();
  Down(kOnButton);
  Up(kOnButton);
  EXPECT_EQ(std::count(log.begin(), log.end(), "click Button"), 1);
}

}  // namespace
