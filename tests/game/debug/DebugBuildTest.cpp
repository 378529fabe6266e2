// The debug canvas and what a development build keeps that another build
// drops. The build option decides which side this program checks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/debug/DebugCanvas.h"
#include "game/debug/DebugCanvasTemplate.h"
#include "game/debug/DebugOnly.h"
#include "game/debug/DebugUtils.h"
#include "game/debug/DevelopmentBuild.h"
#include "game/launch/Bootstrap.h"
#include "game/launch/FrameCounter.h"
#include "platform/native/NativePlugin.h"
#include "services/ads/editor/AdsConsole.h"
#include "tests/game/launch/GameServicesFixture.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks the debug canvas and its helpers, with expectations written against kDevelopmentBuild so
// that one set of tests holds for either kind of build. One group calls the canvas and DebugUtils
// directly on the engine fixture. The other adds the game services and a Bootstrap object, then
// switches the frame counter and the ads console on through native messages. The canvas instance
// is static, so both fixtures clear it before and after a test.
class DebugCanvasTest : public testsupport::EngineTest {
 protected:
  DebugCanvasTest() { DebugCanvas::ResetForTests(); }
  ~DebugCanvasTest() override { DebugCanvas::ResetForTests(); }
};

TEST_F(DebugCanvasTest, DebugOnlyObjectsLiveInDevelopmentBuildsAndGoElsewhere) {
  engine::GameObject* object = engine::GameObject::Create("Cheats");
  object->AddComponent<TarsinExtra::DebugOnly>();
  engine::GameObject* child = engine::GameObject::Create("Button", object->transform());
  // A Ref reads as null once its object is destroyed, where the raw pointers would dangle after
  // the step below.
  const engine::Ref<engine::GameObject> kept(object);
  const engine::Ref<engine::GameObject> keptChild(child);
  Step();
  // Both sides are booleans: a development build must still have the object, another build must
  // have lost it.
  EXPECT_EQ(kept.get() != nullptr, TarsinExtra::kDevelopmentBuild);
  EXPECT_EQ(keptChild.get() != nullptr, TarsinExtra::kDevelopmentBuild) << "its children go with it";
}

TEST_F(DebugCanvasTest, TheFirstCanvasIsTheInstanceAndALaterOneRemovesItself) {
  DebugCanvas* first = DebugCanvasTemplate::Build();
  EXPECT_EQ(DebugCanvas::Instance(), first);
  // Held only through a Ref, since this canvas is expected to be gone after the next frame.
  const engine::Ref<engine::GameObject> second(DebugCanvasTemplate::Build()->gameObject());
  Step();
  EXPECT_EQ(second.get(), nullptr);
  EXPECT_EQ(DebugCanvas::Instance(), first);

  engine::DestroyImmediate(first->gameObject());
  // No frame runs in between: destroying the canvas at once must also clear the instance at once,
  // or the next canvas would take itself for a duplicate.
  EXPECT_EQ(DebugCanvas::Instance(), nullptr);
  DebugCanvas* next = DebugCanvasTemplate::Build();
  EXPECT_EQ(DebugCanvas::Instance(), next) << "a canvas made after the first is gone takes its place";
}

TEST_F(DebugCanvasTest, ShowHideAndTheQualityToggleSwitchTheirObjects) {
  DebugCanvas* canvas = DebugCanvasTemplate::Build();
  // The true includes inactive objects. The control starts switched off and would not be found
  // otherwise.
  auto* quality = canvas->GetComponentInChildren<QualityControl>(true);
  ASSERT_NE(quality, nullptr);
  EXPECT_FALSE(quality->gameObject()->activeSelf());
  // Takes a text argument that has no effect on the result; the overload without one flips the
  // same object.
  canvas->ToggleQuality("ignored");
  EXPECT_TRUE(quality->gameObject()->activeSelf());
  canvas->ToggleQuality();
  EXPECT_FALSE(quality->gameObject()->activeSelf());
  canvas->Hide();
  EXPECT_FALSE(canvas->gameObject()->activeSelf());
  canvas->ToggleQuality();
  // activeSelf is the object's own switch, so it can be on below a hidden canvas.
  EXPECT_TRUE(quality->gameObject()->activeSelf()) << "found while the canvas is hidden";
  canvas->Show();
  EXPECT_TRUE(canvas->gameObject()->activeSelf());

  // From here on the quality pointer dangles; only the canvas may be used.
  engine::DestroyImmediate(quality->gameObject());
  canvas->ToggleQuality();  // none left: nothing happens
  EXPECT_TRUE(canvas->gameObject()->activeSelf());
}

TEST_F(DebugCanvasTest, OnlyADevelopmentBuildHasAPanelToToggle) {
  DebugCanvas* canvas = DebugCanvasTemplate::Build();
  engine::Transform* panel = canvas->transform()->Find("DebugUI");
  EXPECT_EQ(panel != nullptr, TarsinExtra::kDevelopmentBuild);
  // Reads a missing panel as not shown, so the same checks work in a build that has none.
  const auto shown = [&] { return panel && panel->gameObject()->activeSelf(); };
  // With a value the call sets the state, without one it flips it: on here, off two lines further
  // down. Without a panel both calls leave nothing shown.
  TarsinExtra::DebugUtils::ToggleDebugUI(true);
  EXPECT_EQ(shown(), TarsinExtra::kDevelopmentBuild);
  TarsinExtra::DebugUtils::ToggleDebugUI();
  EXPECT_FALSE(shown());
}

TEST_F(DebugCanvasTest, GodModeCanBeAskedForAndNeverTurnsOn) {
  // The flag is set directly to show that neither the toggle nor the query lets it through. It is
  // static, so the reset at the end keeps it from later tests.
  TarsinExtra::DebugUtils::IsGod = true;
  EXPECT_FALSE(TarsinExtra::DebugUtils::ToggleGodMode());
  EXPECT_FALSE(TarsinExtra::DebugUtils::IsGodMode());
  TarsinExtra::DebugUtils::ResetForTests();
}

// Gives the canvas tests the game services that Bootstrap runs with, and the means to reach it as
// the native side does, by object and method name.
class DebugMessagesTest : public gametest::GameServicesTest {
 protected:
  DebugMessagesTest() { DebugCanvas::ResetForTests(); }
  ~DebugMessagesTest() override { DebugCanvas::ResetForTests(); }

  void MakeBootstrap() {
    engine::BuildScope scope;
    // The ad SDK switch is cleared while the scope is still open, so it is already false when the
    // scope closes.
    engine::GameObject::Create("Bootstrap")->AddComponent<Bootstrap>()->installDesktopAdSdk = false;
  }
  // The first text must match the name MakeBootstrap gives its object, so that has to be called
  // first. The last one, the argument, stays empty.
  void Send(const std::string& method) { platform::NativePlugin::Current().SendNativeMessage({"Bootstrap", method, ""}); }
};

TEST_F(DebugMessagesTest, ShowFpsAndShowAdsConsoleSwitchOnTheDebugCanvasAids) {
  MakeBootstrap();
  // A scene canvas without the aids, as the game scene's is.
  engine::GameObject::Create("Canvas");
  DebugCanvas* canvas = DebugCanvasTemplate::Build();
  // Both aids start switched off, so the search has to include inactive children.
  auto* counter = canvas->GetComponentInChildren<FrameCounter>(true);
  auto* console = canvas->GetComponentInChildren<AdsConsole>(true);
  ASSERT_NE(counter, nullptr);
  ASSERT_NE(console, nullptr);
  EXPECT_FALSE(counter->gameObject()->activeSelf());
  EXPECT_FALSE(console->gameObject()->activeSelf());

  Send("ShowFps");
  EXPECT_TRUE(counter->gameObject()->activeSelf());
  // Checked between the two messages to show that each one switches on its own aid and leaves the
  // other alone.
  EXPECT_FALSE(console->gameObject()->activeSelf());
  Send("ShowAdsConsole");
  EXPECT_TRUE(console->gameObject()->activeSelf());
  // A rate needs frames to be measured over, so some are run before it is read.
  Run(40);
  EXPECT_GT(counter->FramesPerSecond(), 0.f) << "the counter runs once shown";
}

// With a counter below both canvases, the message goes to the scene's and leaves the debug one
// off. The previous test has an empty scene canvas and shows the fallback.
TEST_F(DebugMessagesTest, AnAidBelowTheSceneCanvasComesFirst) {
  MakeBootstrap();
  engine::GameObject* sceneCanvas = engine::GameObject::Create("Canvas");
  engine::GameObject* own = engine::GameObject::Create("Fps", sceneCanvas->transform());
  own->AddComponent<FrameCounter>();
  // Switched off beforehand, so the message has to find it while inactive and the change is
  // visible.
  own->SetActive(false);
  DebugCanvas* canvas = DebugCanvasTemplate::Build();
  auto* debugCounter = canvas->GetComponentInChildren<FrameCounter>(true);

  Send("ShowFps");
  EXPECT_TRUE(own->activeSelf());
  EXPECT_FALSE(debugCounter->gameObject()->activeSelf());
}

}  // namespace
