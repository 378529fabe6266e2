// How the bot touches the screen and what it takes for pressable: the
// centre of a button's rectangle on the screen, a tap that clicks once, a
// finger held on the cut button, a sweep one point a frame, and buttons
// that a player could not press (off, not interactable, covered, in a
// group that refuses interaction, off the screen).

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Fingers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/uikit/KitButton.h"
#include "framework/uikit/Switcher.h"
#include "game/bot/BotEyes.h"
#include "game/bot/BotFinger.h"
#include "game/scenes/screens/HoldSwitchPress.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;

class BotHandsTest : public uitest::UiTest {
 protected:
  static constexpr int kFinger = 1;

  KitButton Button(const char* name, Vector2 position, Vector2 size = {300, 120}) {
    KitButton button = MakeKitButton(engine::Centred(name, root(), position, size), name);
    button.button->onClick.Add(button.button, [this] { ++clicks; });
    return button;
  }

  // Steps one frame, then the finger's gesture one contact on.
  bool StepAndDrive() {
    Step();
    return finger.Step();
  }

  BotFinger finger{kFinger};
  int clicks = 0;
};

TEST_F(BotHandsTest, AButtonsCentreIsTheMiddleOfItsRectangleOnTheScreen) {
  // The canvas is scaled from 1080 x 1920 to the 540 x 960 screen.
  struct Case {
    Vector2 position;
    Vector2 size;
    Vector2 centre;
  };
  const std::vector<Case> cases = {
      {{0, 0}, {300, 120}, {270, 480}},
      {{100, -200}, {300, 100}, {320, 380}},
      {{-400, 800}, {60, 60}, {70, 880}},
  };
  for (const Case& c : cases) {
    engine::RectTransform* rect = engine::Centred("B", root(), c.position, c.size);
    Vector2 centre;
    ASSERT_TRUE(BotFinger::ScreenCentre(rect, centre));
    EXPECT_NEAR(centre.x, c.centre.x, 1e-3f);
    EXPECT_NEAR(centre.y, c.centre.y, 1e-3f);
  }
  // A plain transform is no rectangle on the screen.
  Vector2 centre;
  EXPECT_FALSE(BotFinger::ScreenCentre(engine::GameObject::Create("Plain")->transform(), centre));
}

TEST_F(BotHandsTest, ATapIsADownAndAnUpOnTheNextFrameAndClicksOnce) {
  const KitButton play = Button("Play", {0, -300});
  const std::optional<Vector2> centre = BotEyes::Pressable(play.button->gameObject());
  ASSERT_TRUE(centre);
  ASSERT_TRUE(finger.Tap(*centre));
  EXPECT_TRUE(finger.busy());
  EXPECT_FALSE(finger.Tap(*centre));  // one gesture at a time
  EXPECT_TRUE(StepAndDrive());         // the down lands; the up goes out
  EXPECT_EQ(clicks, 0);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(finger.busy());
  Run(5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(BotHandsTest, AHeldFingerKeepsTheCutSwitchOnUntilItIsReleased) {
  const KitButton hold = Button("Hold Button", {0, -600}, {260, 260});
  auto* holdSwitch = hold.button->gameObject()->AddComponent<Switcher>();
  hold.button->gameObject()->AddComponent<HoldSwitchPress>()->target = holdSwitch;
  const std::optional<Vector2> centre = BotEyes::Pressable(hold.button->gameObject());
  ASSERT_TRUE(centre);

  ASSERT_TRUE(finger.Hold(*centre));
  EXPECT_TRUE(finger.holding());
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_FALSE(StepAndDrive());  // a hold never ends by itself
    EXPECT_TRUE(holdSwitch->State()) << frame;
  }
  EXPECT_FALSE(finger.Tap(*centre));
  finger.Release();
  EXPECT_FALSE(finger.busy());
  EXPECT_FALSE(finger.isDown());
  Step();
  EXPECT_FALSE(holdSwitch->State());
  EXPECT_EQ(clicks, 1);  // lifted where it went down: the button saw one press
}

TEST_F(BotHandsTest, ASweepMovesOnePointAFrameAndLiftsAtTheEnd) {
  std::vector<Vector2> seen;
  engine::FingerInput::onFingerSet().Add(eventSystem, [&](const engine::Finger& f) {
    if (f.index == kFinger) seen.push_back(f.screenPosition);
  });
  const std::vector<Vector2> path = {{100, 700}, {150, 700}, {200, 700}, {200, 650}};
  EXPECT_FALSE(finger.SweepAlong({}));
  ASSERT_TRUE(finger.SweepAlong(path));
  EXPECT_EQ(finger.passes(), 1);
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_FALSE(StepAndDrive()) << i;
  EXPECT_TRUE(StepAndDrive());  // past the last point: up
  EXPECT_FALSE(finger.busy());
  Step();
  const engine::Finger* lifted = engine::FingerInput::FindFinger(kFinger);
  ASSERT_NE(lifted, nullptr);
  EXPECT_TRUE(lifted->up);
  EXPECT_EQ(lifted->screenPosition, path.back());
  EXPECT_EQ(seen, path);
}

TEST_F(BotHandsTest, OnlyAButtonAPlayerCouldPressIsPressable) {
  const KitButton open = Button("Open", {0, 600});
  EXPECT_TRUE(BotEyes::Pressable(open.button->gameObject()));
  EXPECT_FALSE(BotEyes::Pressable(nullptr));

  const KitButton off = Button("Off", {0, 400});
  off.button->gameObject()->SetActive(false);
  EXPECT_FALSE(BotEyes::Pressable(off.button->gameObject()));

  const KitButton dead = Button("Dead", {0, 200});
  dead.button->interactable = false;
  EXPECT_FALSE(BotEyes::Pressable(dead.button->gameObject()));

  engine::RectTransform* group = engine::Centred("Group", root(), {0, 0}, {1080, 200});
  group->gameObject()->AddComponent<engine::CanvasGroup>()->interactable = false;
  const KitButton grouped{MakeKitButton(engine::Centred("Grouped", group, {0, 0}, {300, 120}), "G")};
  EXPECT_FALSE(BotEyes::Pressable(grouped.button->gameObject()));

  const KitButton away = Button("Away", {2000, 0});
  EXPECT_FALSE(BotEyes::Pressable(away.button->gameObject()));

  // A blocker made later lies over the button and takes its hits.
  const KitButton covered = Button("Covered", {0, -400});
  ASSERT_TRUE(BotEyes::Pressable(covered.button->gameObject()));
  MakeImage("Blocker", root(), {0, -400}, {1080, 400});
  EXPECT_FALSE(BotEyes::Pressable(covered.button->gameObject()));
  EXPECT_TRUE(BotEyes::Pressable(open.button->gameObject()));
}

TEST_F(BotHandsTest, NamedButtonsAreFoundOnlyAmongSwitchedOnObjects) {
  engine::RectTransform* panel = engine::Centred("Panel", root(), {0, 0}, {800, 800});
  const KitButton hidden{MakeKitButton(engine::Centred("Accept", panel, {0, 200}, {300, 120}), "A")};
  hidden.button->gameObject()->SetActive(false);
  const KitButton shown{MakeKitButton(engine::Centred("Accept", panel, {0, -200}, {300, 120}), "A")};
  EXPECT_EQ(BotEyes::FindNamed(panel, "Accept"), shown.button->gameObject());
  EXPECT_EQ(BotEyes::FindNamed(panel, "Missing"), nullptr);
  EXPECT_EQ(BotEyes::FindNamed(nullptr, "Accept"), nullptr);
  const std::optional<Vector2> centre = BotEyes::PressableNamed(panel, "Accept");
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->y, 380, 1e-3f);
  panel->gameObject()->SetActive(false);
  EXPECT_EQ(BotEyes::FindNamed(panel, "Accept"), nullptr);
}

}  // namespace
