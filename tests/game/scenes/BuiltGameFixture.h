#pragma once
// The game scene as GameScene::Build makes it, on the scripted services
// (the ad facade initialised and ready), with the executors the launcher
// leaves behind and, when a test asks for it, the sound manager the game
// preloads (its clips the shipped ones). The scene goes at the end while
// the data folder still stands, and every singleton of the game starts and
// ends fresh.

#include <any>
#include <string>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Application.h"
#include "engine/input/Fingers.h"
#include "framework/executors/Executor.h"
#include "framework/executors/MainThreadExecutor.h"
#include "framework/popups/PopupContainer.h"
#include "framework/popups/PopupController.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundManagerTemplate.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalController.h"
#include "game/scenes/GameScene.h"
#include "game/screens/CommonUI.h"
#include "game/screens/GameLostUI.h"
#include "game/screens/GameUI.h"
#include "game/screens/GameWonUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/UIController.h"
#include "game/workshop/WorkshopController.h"
#include "tests/game/launch/GameServicesFixture.h"
#include "workpiece/tools/ModelToolPaint.h"
#include "workpiece/tools/ScriptTool.h"

namespace gametest {

class BuiltGameTest : public GameServicesTest {
 protected:
  BuiltGameTest() {
    ResetGame();
    engine::FingerInput::Reset();
    engine::Screen::SetSize(540, 960);
  }
  ~BuiltGameTest() override {
    // The global controller saves on its way out: the data folder is still there.
    if (engine::Scene* scene = engine::Engine::Get().scenes().activeScene()) {
      std::vector<engine::Ref<engine::GameObject>> roots;
      for (const auto& r : scene->roots()) roots.emplace_back(r.get());
      for (const auto& r : roots)
        if (r) engine::DestroyImmediate(r.get());
    }
    ModelToolPaint::ResetSharedBlockForTests();
    engine::FingerInput::Reset();
    ResetGame();
  }

  static void ResetGame() {
    GameController::ResetForTests();
    GlobalController::ResetForTests();
    UIController::ResetForTests();
    HomeUI::ResetForTests();
    GameUI::ResetForTests();
    GameWonUI::ResetForTests();
    GameLostUI::ResetForTests();
    CommonUI::ResetForTests();
    WorkshopController::ResetForTests();
    ScriptTool::ResetForTests();
  }

  // The sound manager as the game preloads it, before the scene.
  SoundManager* PreloadSound() {
    engine::BuildScope scope;
    return BuildSoundManager();
  }

  // Builds the scene and runs its first frame (the first level starts).
  void Build() {
    {
      engine::BuildScope scope;
      engine::GameObject* executors = engine::GameObject::Create("Executors");
      executors->AddComponent<MainThreadExecutor>();
      executors->AddComponent<Executor>();
    }
    Mediation::Initialize();
    backend->CompleteInitialization();
    parts = GameScene::Build();
    Step();
    backend->calls.clear();
  }

  Vantle::Popup* Top() const { return parts.popups ? parts.popups->Container()->Current() : nullptr; }

  // The first object of that path below root, switched-off ones included.
  static engine::GameObject* Find(engine::Component* root, const std::string& path) {
    engine::Transform* found = root ? root->transform()->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
  }

  // Opens T as the game does and lets its opening animation end.
  template <class T>
  T* Open() {
    T* popup = dynamic_cast<T*>(parts.popups->Show<T>(true, std::any{}, false, true));
    Run(30);
    return popup;
  }

  engine::AudioRecorder& recorder() { return *engine::AudioSystem::Current()->recorder(); }
  // How many times clip was started as an effect since the last ClearEvents.
  int Played(const engine::AudioClip* clip) {
    int n = 0;
    for (const engine::AudioRecorder::Event& e : recorder().events())
      n += e.kind == engine::AudioRecorder::EventKind::OneShot && clip && e.clip == clip->name() ? 1 : 0;
    return n;
  }

  GameScene::Parts parts;
};

}  // namespace gametest
