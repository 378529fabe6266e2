#include "workpiece/scene/WorkpieceBot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Fingers.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::FingerInput;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

// Sweep geometry in units of the tool's radius: rows overlap so that the
// discs of neighbouring rows meet, and points along a row are close enough
// that consecutive discs leave no gap between the rows.
constexpr float kRowSpacingRadii = 1.2f;
constexpr float kStepRadii = 0.6f;
// Below this many pixels a sweep would not end in reasonable time.
constexpr float kMinPixels = 1.0f;

std::string Seconds(float seconds) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed, 2);
  return std::string(text.data(), result.ptr);
}

std::array<Vector3, 4> TopCorners(const engine::Bounds& box) {
  const Vector3 lo = box.min();
  const Vector3 hi = box.max();
  return {Vector3(lo.x, hi.y, lo.z), Vector3(hi.x, hi.y, lo.z), Vector3(hi.x, hi.y, hi.z), Vector3(lo.x, hi.y, hi.z)};
}

Vector2 Screen(const engine::Camera& camera, Vector3 world) {
  const Vector3 p = camera.WorldToScreenPoint(world);
  return Vector2(p.x, p.y);
}

}  // namespace

Rect WorkpieceBot::ScreenRectOfTop(const engine::Camera& camera, const engine::Bounds& box) {
  float xMin = std::numeric_limits<float>::infinity();
  float yMin = xMin;
  float xMax = -xMin;
  float yMax = -xMin;
  for (const Vector3& corner : TopCorners(box)) {
    const Vector2 p = Screen(camera, corner);
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
  }
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

std::vector<Vector2> WorkpieceBot::SweepPath(const Rect& rect, float rowSpacing, float step, float offset) {
  std::vector<Vector2> path;
  if (!(rowSpacing >= kMinPixels) || !(step >= kMinPixels) || !(rect.width() >= 0) || !(rect.height() >= 0))
    return path;
  const int rows = engine::Mathf::SaturatingToInt(std::ceil(rect.height() / rowSpacing)) + 1;
  const int points = engine::Mathf::SaturatingToInt(std::ceil(rect.width() / step)) + 1;
  const float rowStep = rows > 1 ? rect.height() / static_cast<float>(rows - 1) : 0;
  const float pointStep = points > 1 ? rect.width() / static_cast<float>(points - 1) : 0;
  const float shift = engine::Mathf::Clamp01(offset) * rowStep;
  // From the far (top) edge down, so the first touch lands away from the
  // buttons at the bottom of the screen.
  for (int row = 0; row < rows; ++row) {
    const float y = std::max(rect.yMin(), rect.yMax() - shift - rowStep * static_cast<float>(row));
    for (int i = 0; i < points; ++i) {
      const int k = row % 2 == 0 ? i : points - 1 - i;
      path.emplace_back(rect.xMin() + pointStep * static_cast<float>(k), y);
    }
  }
  return path;
}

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
  if (!sweep_.empty()) {
    StepSweep();
    return;
  }
  if (router->stage() != WorkpieceLevelRouter::Stage::Carve) {
    EndStage("carve");
    phase_ = Phase::Cut;
    UpdateCut();
    return;
  }
  if (!router->canUserUseTool()) return;
  if (BeginSweep(router->woodObject->coverArea->bounds(), router->Config().carveRadius)) StepSweep();
}

void WorkpieceBot::UpdateCut() {
  const Vector2 button = ButtonCentre(holdButton.get());
  if (router->stage() != WorkpieceLevelRouter::Stage::Cut) {
    if (fingerDown_) FingerInput::InjectUp(FingerId, button);
    fingerDown_ = false;
    EndStage("cut");
    phase_ = Phase::Paint;
    return;
  }
  if (fingerDown_ || !holdButton || !holdButton->gameObject()->activeInHierarchy()) return;
  FingerInput::InjectDown(FingerId, button);
  fingerDown_ = true;
}

void WorkpieceBot::UpdatePaint() {
  if (!sweep_.empty()) {
    if (StepSweep()) phase_ = Phase::WaitNext;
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
  if (layerPainted_ == router->paintLayer()) {
    phase_ = Phase::WaitNext;
    return;
  }
  MeshObject* product = router->woodObject->innerMesh.get();
  if (!product || !product->mr) return;
  layerPainted_ = router->paintLayer();
  if (BeginSweep(product->mr->bounds(), router->Config().paintRadius)) StepSweep();
}

void WorkpieceBot::UpdateWaitNext() {
  // A press on one frame and its release on the next make a click.
  if (!nextButton || !nextButton->gameObject()->activeInHierarchy()) return;
  const Vector2 button = ButtonCentre(nextButton.get());
  if (!fingerDown_) {
    FingerInput::InjectDown(FingerId, button);
    fingerDown_ = true;
    return;
  }
  FingerInput::InjectUp(FingerId, button);
  fingerDown_ = false;
  phase_ = Phase::Paint;
}

bool WorkpieceBot::StepSweep() {
  if (!fingerDown_) {
    FingerInput::InjectDown(FingerId, sweep_[0]);
    fingerDown_ = true;
    sweepNext_ = 1;
    return false;
  }
  if (sweepNext_ < sweep_.size()) {
    FingerInput::InjectMove(FingerId, sweep_[sweepNext_++]);
    return false;
  }
  FingerInput::InjectUp(FingerId, sweep_.back());
  fingerDown_ = false;
  sweep_.clear();
  return true;
}

bool WorkpieceBot::BeginSweep(const engine::Bounds& box, float worldRadius) {
  const Vector2 scale = FarEdgeScale(box);
  const float rowSpacing = worldRadius * kRowSpacingRadii * scale.y;
  const float step = worldRadius * kStepRadii * scale.x;
  const float offset = (passes_ % 2) * 0.5f;
  ++passes_;
  sweep_ = SweepPath(ScreenRectOfTop(*router->cam, box), rowSpacing, step, offset);
  const float lift = router->Config().inputOffset * static_cast<float>(engine::Screen::height());
  for (Vector2& p : sweep_) p.y -= lift;
  sweepNext_ = 0;
  if (!sweep_.empty()) return true;
  // No path to drag along: the bot cannot play this piece, and says so.
  engine::Debug::LogError("bot: the piece is too small on screen to sweep", this);
  Finish(Outcome::Failed);
  return false;
}

Vector2 WorkpieceBot::FarEdgeScale(const engine::Bounds& box) const {
  const engine::Camera& camera = *router->cam;
  const std::array<Vector3, 4> corners = TopCorners(box);
  const float width = box.size().x;
  if (!(width > 0)) return Vector2::zero;
  const Vector3 farMiddle = (corners[2] + corners[3]) * 0.5f;
  const float across = (Screen(camera, corners[2]) - Screen(camera, corners[3])).Magnitude() / width;
  const float depth = (Screen(camera, farMiddle) - Screen(camera, farMiddle - Vector3(0, 0, 1))).Magnitude();
  return Vector2(across, depth);
}

Vector2 WorkpieceBot::ButtonCentre(const engine::Behaviour* button) const {
  if (!button) return Vector2::zero;
  auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
  if (!rect) return Vector2::zero;
  engine::Canvas::ForceUpdateCanvases();
  const std::array<Vector3, 4> corners = rect->GetWorldCorners();
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  return Vector2(centre.x, centre.y);
}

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
  if (fingerDown_) FingerInput::InjectUp(FingerId, sweep_.empty() ? Vector2::zero : sweep_.back());
  fingerDown_ = false;
  sweep_.clear();
  if (quitWhenFinished) engine::Application::Quit();
}
