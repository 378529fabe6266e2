/*
 * Drives the router through a synthetic finger and reads its state to learn when to move on. Each
 * Update checks the references and the frame budget, then runs the handler of the current phase.
 * Outside Cut, a handler first steps the gesture under way and asks the router what comes next
 * once the finger is idle. Paint and WaitNext alternate until the router reports the piece done.
 * Success and failure both end in Finish, after which Update does nothing.
 */
#include "workpiece/scene/WorkpieceBot.h"

#include <array>
#include <charconv>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using engine::Vector2;

namespace {

// Rounds to two decimals in fixed notation, whatever the locale: 3.4167 gives 3.42.
std::string Seconds(float seconds) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed, 2);
  return std::string(text.data(), result.ptr);
}

}  // namespace

void WorkpieceBot::Start() {
  // From the start of this first frame, which the frame count includes.
  startTime_ = engine::Time::time() - engine::Time::deltaTime();
  stageStartTime_ = startTime_;
  stageStartFrame_ = 0;
}

void WorkpieceBot::Update() {
  if (phase_ == Phase::Finished) return;
  if (!router || !router->woodObject || !router->cam) {
    engine::Debug::LogError("bot: the scene has no level router, workpiece or camera to play", this);
    Finish(Outcome::Failed);
    return;
  }
  // Counted before the test, so a limit of 20000 allows 20000 updates and fails on the next.
  // Frames spent waiting for transitions count too, so a stuck scene still ends.
  if (++frames_ > frameLimit) {
    engine::Debug::LogError("bot: the piece is not done after " + std::to_string(frameLimit) + " frames (stage " +
                                std::to_string(static_cast<int>(router->stage())) + ", layer " +
                                std::to_string(router->paintLayer()) + ")",
                            this);
    Finish(Outcome::Failed);
    return;
  }
  switch (phase_) {
    case Phase::Carve: UpdateCarve(); break;
    case Phase::Cut: UpdateCut(); break;
    case Phase::Paint: UpdatePaint(); break;
    case Phase::WaitNext: UpdateWaitNext(); break;
    case Phase::Finished: break;
  }
}

void WorkpieceBot::UpdateCarve() {
  if (finger_.busy()) {
    finger_.Step();
    return;
  }
  if (router->stage() != WorkpieceLevelRouter::Stage::Carve) {
    EndStage("carve");
    phase_ = Phase::Cut;
    // Run at once, so the hold can begin in the same update that noticed the switch.
    UpdateCut();
    return;
  }
  if (!router->canUserUseTool()) return;
  // Reached again when a whole sweep left the cover unfinished: the stage is still Carve, so
  // another sweep starts.
  BeginSweep(router->woodObject->coverArea->bounds(), router->Config().carveRadius);
}

void WorkpieceBot::UpdateCut() {
  if (router->stage() != WorkpieceLevelRouter::Stage::Cut) {
    // The hold has no length of its own; it is lifted when the router has left Cut.
    finger_.Release();
    EndStage("cut");
    phase_ = Phase::Paint;
    return;
  }
  if (finger_.holding() || !holdButton || !holdButton->gameObject()->activeInHierarchy()) return;
  finger_.Hold(ButtonCentre(holdButton.get()));
}

void WorkpieceBot::UpdatePaint() {
  if (finger_.busy()) {
    if (finger_.Step()) phase_ = Phase::WaitNext;
    return;
  }
  if (router->isPieceDone()) {
    EndStage("paint");
    engine::Debug::Log("bot: piece done in " + Seconds(engine::Time::time() - startTime_) + " s (" +
                           std::to_string(frames_) + " frames)",
                       this);
    Finish(Outcome::Done);
    return;
  }
  // The paint tool comes in with the first decal: until it is in, the
  // switch to Paint may have ended without the decal having started.
  if (!router->paintTool || !router->paintTool->active) return;
  if (!router->CanUserNext() || !router->canUserUseTool()) return;
  // The layer was swept but is still current, so the last press did not advance the router: press
  // again rather than paint twice. With layer 0 swept, a new sweep waits for paintLayer to become
  // 1.
  if (layerPainted_ == router->paintLayer()) {
    phase_ = Phase::WaitNext;
    return;
  }
  MeshObject* product = router->woodObject->innerMesh.get();
  if (!product || !product->mr) return;
  layerPainted_ = router->paintLayer();
  BeginSweep(product->mr->bounds(), router->Config().paintRadius);
}

void WorkpieceBot::UpdateWaitNext() {
  // A press on one frame and its release on the next make a click.
  if (finger_.busy()) {
    if (finger_.Step()) phase_ = Phase::Paint;
    return;
  }
  if (!nextButton || !nextButton->gameObject()->activeInHierarchy()) return;
  finger_.Tap(ButtonCentre(nextButton.get()));
}

bool WorkpieceBot::BeginSweep(const engine::Bounds& box, float worldRadius) {
  // Must match the lift in WorkpieceLevelRouter::ToolRay, or the sweep misses its box: an offset
  // of 0.1 on a screen 1000 pixels high is 100 pixels.
  const float lift = router->Config().inputOffset * static_cast<float>(engine::Screen::height());
  if (finger_.Sweep(*router->cam, box, worldRadius, lift)) return true;
  // No path to drag along: the bot cannot play this piece, and says so.
  engine::Debug::LogError("bot: the piece is too small on screen to sweep", this);
  Finish(Outcome::Failed);
  return false;
}

Vector2 WorkpieceBot::ButtonCentre(const engine::Behaviour* button) const {
  Vector2 centre = Vector2::zero;
  if (button) BotFinger::ScreenCentre(button->transform(), centre);
  return centre;
}

// Closes the stage and starts the next at the same moment, so the stage times add up without gaps.
void WorkpieceBot::EndStage(const std::string& stage) {
  const float now = engine::Time::time();
  StageTime record{stage, now - stageStartTime_, frames_ - stageStartFrame_};
  engine::Debug::Log("bot: " + stage + " done in " + Seconds(record.seconds) + " s (" +
                         std::to_string(record.frames) + " frames)",
                     this);
  stageTimes_.push_back(record);
  stageStartTime_ = now;
  stageStartFrame_ = frames_;
}

void WorkpieceBot::Finish(Outcome outcome) {
  outcome_ = outcome;
  phase_ = Phase::Finished;
  finger_.Release();
  if (quitWhenFinished) engine::Application::Quit();
}
