// The window driver's side of the platform: events in, lifecycle out.
// Events are pushed into SDL's queue as the window system would send them.

#include <algorithm>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Fingers.h"
#include "engine/input/Keyboard.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::Vector2;

// Records the lifecycle calls it gets, into a log that outlives it.
class LifecycleProbe final : public engine::Behaviour {
 public:
  explicit LifecycleProbe(std::vector<std::string>& calls) : calls_(&calls) {}
  void OnApplicationPause(bool paused) override { calls_->push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { calls_->push_back(focused ? "focus" : "blur"); }
  void OnDestroy() override { calls_->push_back("destroy " + gameObject()->name()); }

 private:
  std::vector<std::string>* calls_;
};

class DesktopDriverTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    // The window system's own first events (the window mapped and focused,
    // the pointer entering it) arrive over the first frames: let them pass.
    for (int i = 0; i < 10; ++i) {
      driver->Step();
      SDL_Delay(5);
    }
    engine::FingerInput::Reset();
    engine::Keyboard::Reset();
  }

  static void ExpectAt(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  }
  void TearDown() override {
    // Shut down while `calls` still exists: probes record their OnDestroy into it.
    driver->Close();
    engine::FingerInput::Reset();
    engine::Keyboard::Reset();
  }

  std::vector<std::string> calls;

  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.windowID = SDL_GetWindowID(driver->window());
    Push(e);
  }

  void PushMouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(driver->window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }

  void PushTouch(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }

  // Runs a frame and the input step that applies what the frame's events injected.
  void StepWithInput() {
    ASSERT_TRUE(driver->Step());
    engine::FingerInput::Step();
  }
};

TEST_F(DesktopDriverTest, TheMouseIsFingerZeroWithTheOriginAtTheBottom) {
  PushMouseButton(true, 100, 0);
  StepWithInput();
  const engine::Finger* finger = engine::FingerInput::FindFinger(0);
  ASSERT_NE(finger, nullptr);
  EXPECT_TRUE(finger->down);
  // SDL's top row is the engine's row height - 1.
  ExpectAt(finger->startScreenPosition, Vector2(100, 959));

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = SDL_GetWindowID(driver->window());
  move.motion.x = 200;
  move.motion.y = 959;
  Push(move);
  StepWithInput();
  ExpectAt(engine::FingerInput::FindFinger(0)->screenPosition, Vector2(200, 0));

  PushMouseButton(false, 200, 959);
  StepWithInput();
  EXPECT_TRUE(engine::FingerInput::FindFinger(0)->up);
}

TEST_F(DesktopDriverTest, TouchesAreFurtherFingersFromOneUp) {
  PushTouch(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  PushTouch(SDL_FINGERDOWN, 12, 0.1f, 0.9f);
  StepWithInput();
  const engine::Finger* first = engine::FingerInput::FindFinger(1);
  const engine::Finger* second = engine::FingerInput::FindFinger(2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ExpectAt(first->screenPosition, Vector2(270, 720));
  ExpectAt(second->screenPosition, Vector2(54, 96));

  // The first lifts; a new contact takes the lowest free id again.
  PushTouch(SDL_FINGERUP, 77, 0.5f, 0.25f);
  StepWithInput();
  PushTouch(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  StepWithInput();
  const engine::Finger* third = engine::FingerInput::FindFinger(1);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(third->down);
  ExpectAt(third->screenPosition, Vector2(270, 480));
}

TEST_F(DesktopDriverTest, KeysReachTheKeyboard) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  ASSERT_TRUE(driver->Step());
  // The frame after the event has run: the key is held and went down in it.
  EXPECT_TRUE(engine::Keyboard::GetKey(engine::KeyCode::Escape));
  EXPECT_TRUE(engine::Keyboard::GetKeyDown(engine::KeyCode::Escape));
}

TEST_F(DesktopDriverTest, FocusLossPausesAndFocusGainResumes) {
  engine::GameObject::Create("Probe")->AddComponent<LifecycleProbe>(calls);
  PushMouseButton(true, 10, 10);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  StepWithInput();
  EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause"}));
  EXPECT_TRUE(engine::Application::State().paused);
  // A finger held when the focus went is lifted: its release would never come.
  const engine::Finger* mouse = engine::FingerInput::FindFinger(0);
  EXPECT_TRUE(mouse == nullptr || mouse->up || !mouse->set);

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(driver->Step());
  EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_FALSE(engine::Application::State().paused);
  calls.clear();
}

TEST_F(DesktopDriverTest, ClosingTheWindowShutsTheScenesDown) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  parent->AddComponent<LifecycleProbe>(calls);
  engine::GameObject::Create("Child", parent->transform())->AddComponent<LifecycleProbe>(calls);
  engine::GameObject* kept = engine::GameObject::Create("Kept");
  kept->AddComponent<LifecycleProbe>(calls);
  engine::DontDestroyOnLoad(kept);

  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_EQ(driver->Run(100), 0);
  EXPECT_TRUE(driver->closed());
  EXPECT_EQ(calls.size(), 3u);
  for (const char* name : {"destroy Parent", "destroy Child", "destroy Kept"})
    EXPECT_NE(std::find(calls.begin(), calls.end(), name), calls.end()) << name;
  EXPECT_FALSE(driver->Step());
}

TEST_F(DesktopDriverTest, QuitEndsTheRun) {
  int frames = 0;
  class Quitter final : public engine::Behaviour {
   public:
    explicit Quitter(int& frames) : frames_(&frames) {}
    void Update() override {
      if (++*frames_ == 3) engine::Application::Quit();
    }

   private:
    int* frames_;
  };
  engine::GameObject::Create("Quitter")->AddComponent<Quitter>(frames);
  EXPECT_EQ(driver->Run(100), 3);  // the third frame asked to quit; no fourth ran
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(driver->closed());
}

TEST_F(DesktopDriverTest, TheScreenFollowsTheWindowsSize) {
  EXPECT_EQ(engine::Screen::width(), 540);
  EXPECT_EQ(engine::Screen::height(), 960);
  SDL_SetWindowSize(driver->window(), 600, 800);
  // The window system answers asynchronously; give it a few frames.
  for (int i = 0; i < 60 && engine::Screen::width() != 600; ++i) {
    ASSERT_TRUE(driver->Step());
    SDL_Delay(5);
  }
  EXPECT_EQ(engine::Screen::width(), 600);
  EXPECT_EQ(engine::Screen::height(), 800);
}

}  // namespace
