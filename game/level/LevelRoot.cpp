/*
 * Drives one level from setup through carving, cutting and painting to the call of Complete. Setup
 * has to succeed before StartPlaying. Fingers then reach the current tool through UseTool and
 * OnFingerUp, while cutting is polled in Update from the hold button. Next moves the level from
 * stage to stage, called by a finger lift, the end of a cut or the next button, and the last paint
 * layer leads to Complete through a decal callback. playing_, completing_ and the transition flags
 * of the workpiece and the tool decide whether user input gets through.
 */
#include "game/level/LevelRoot.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "foundation/geometry/LineEquation.h"
#include "foundation/scene/ObjectExtensions.h"
#include "foundation/text/TextFormat.h"
#include "framework/platform/Vibrator.h"
#include "game/colors/ColorResources.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalController.h"
#include "game/level/Floor.h"
#include "game/level/LevelMarkers.h"
#include "game/screens/GameUI.h"
#include "game/workshop/WorkshopController.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"
#include "workpiece/GamePrefs.h"

using engine::Finger;
using engine::Vector3;

namespace {

// A position the template leaves unset becomes the world origin.
engine::Vector3 WorldPosition(const engine::Ref<engine::Transform>& t) { return t ? t->position() : Vector3::zero; }

}  // namespace

// ---- Derived values ------------------------------------------------------------

const std::vector<ToolBase*>& LevelRoot::tools() {
  // An empty list means not built yet. The raw pointers are taken once, so the tool references
  // must be set before the first call; Setup checks them beforehand.
  if (tools_.empty()) tools_ = {carveTool.get(), cutTool.get(), paintTool.get()};
  return tools_;
}

ToolBase* LevelRoot::currentTool() const {
  switch (stage_) {
    case Stage::Carve: return carveTool.get();
    case Stage::Cut: return cutTool.get();
    case Stage::Paint: return paintTool.get();
  }
  return nullptr;
}

bool LevelRoot::canUserUseTool() const {
  const ToolBase* tool = currentTool();
  // Input is dropped while the workpiece or the tool is in transition, so no stroke lands on a
  // piece that is between two stages.
  return playing_ && woodObject && !woodObject->isTransitioning() && tool && !tool->isTransitioning;
}

bool LevelRoot::IsWorkshopOn() { return WorkshopController::IsWorkshopAvailable(); }

// Without the workshop, home and play both use camStartTemplate, so there is no distance to
// animate.
float LevelRoot::WorkshopCamTransitTime() { return IsWorkshopOn() ? kCamTransitTime : 0.0f; }

engine::Camera* LevelRoot::CamWorkshop() {
  WorkshopController* workshop = WorkshopController::Current();
  return workshop ? workshop->cam.get() : nullptr;
}

// ---- Setup and start -------------------------------------------------------------

void LevelRoot::Setup(bool special, WoodMaskScriptable* shape, ProductScriptable* levelProduct) {
  // Both checks run before anything is written, so a refused setup leaves the root as it was.
  // References not checked here, such as the floor and the finger gate, are optional and tested
  // where they are used.
  if (!shape || !levelProduct) {
    engine::Debug::LogError("LevelRoot: a level needs a wood shape and a product; no setup", this);
    return;
  }
  if (!woodObject || !carveTool || !cutTool || !paintTool || !cam) {
    engine::Debug::LogError("LevelRoot: the template lacks the workpiece, a tool or the camera; no setup", this);
    return;
  }
  isSpecial = special;
  woodShape_ = shape;
  product_ = levelProduct;
  gameObject()->SetName(TarsinExtra::TextFormat::Format("Level {0} - {1}", levelProduct->guid, shape->guid));

  playIndex = GameController::GetCurrentPlayIndex(special);
  shouldShowColorShop_ = ComputeShouldShowColorShop(special);

  // Leaves out markers on switched-off objects; SetupMarkers repeats the pass with those included,
  // after the workpiece and the tools are set up.
  for (LevelBasedActivator* marker : GetComponentsInChildren<LevelBasedActivator>(false)) marker->Activate(special);

  if (camStartTemplate) camStartTemplate->SetEnabled(false);
  if (captureCam) captureCam->gameObject()->SetActive(false);
  if (floor) {
    floor->Setup();
    floor->HideSpin();
  }

  woodObject->Setup(shape->inputData(), levelProduct->inputData());

  for (ToolBase* tool : tools()) {
    // The positions are stored before OnStart, so they are available to the tool there. For the
    // cut tool inPos is only a first value: Next replaces it with the origin of the cut ray.
    tool->startPos = WorldPosition(toolStartPos);
    tool->inPos = WorldPosition(toolInPos);
    tool->outPos = WorldPosition(toolOutPos);
    tool->OnStart();
  }

  SetupMarkers();
  ListenToFingers(true);
  // Uses the setter, after the tools have started, so that the paint tool and the listeners of
  // onColorChanged receive the first colour too.
  SetPaintColor(StartColor());
}

// True when the shop has not been auto-shown yet, the level is not special and some set not yet
// bought is affordable. With 500 in cash, unbought sets at 800 and 500 give true, as an equal
// price is enough; a cheap set already bought does not count.
bool LevelRoot::ComputeShouldShowColorShop(bool special) {
  if (special || GamePrefs::ColorShopAutoShown()) return false;
  ColorResources* colors = ColorResources::TryInstance();
  if (!colors) return false;
  const SecuredDouble gold = GlobalController::cash();
  for (const ColorSet& set : colors->colorSets)
    if (!set.HadBought() && set.cost <= gold) return true;
  return false;
}

void LevelRoot::SetupMarkers() {
  // Switched-off objects are included because a marker that was turned off earlier could otherwise
  // not be found and turned on again. Order counts for an object with several markers: the last
  // pass wins, so a prestart marker leaves it off until play.
  for (LevelBasedActivator* marker : GetComponentsInChildren<LevelBasedActivator>(true)) marker->Activate(isSpecial);
  const bool workshop = IsWorkshopOn();
  for (GameModeBasedActivator* marker : GetComponentsInChildren<GameModeBasedActivator>(true))
    marker->ActivateFromShop(workshop);
  for (LevelPrestartDeactivator* marker : GetComponentsInChildren<LevelPrestartDeactivator>(true))
    marker->OnLevelSetup();
}

// Tries the selected colour, then the first colour of the first default set that has one, then
// plain red, so the painter has a colour even without the colour asset.
engine::Color LevelRoot::StartColor() const {
  ColorResources* colors = ColorResources::TryInstance();
  if (!colors) return engine::Color(1, 0, 0, 1);
  const ColorResources::Selection selected = colors->SelectedColor();
  if (selected.set && selected.color) return selected.color->mainColor;
  for (const ColorSet& set : colors->colorSets)
    if (set.IsDefault() && !set.colorDatas.empty()) return set.colorDatas.front().mainColor;
  return engine::Color(1, 0, 0, 1);
}

void LevelRoot::StartPlaying() {
  if (!carveTool || !woodObject) {
    engine::Debug::LogError("LevelRoot: StartPlaying before a successful setup; nothing to play", this);
    return;
  }
  bonusRelatedPlaytime_ = 0;
  // Set before the markers and the stage event, so a listener of onStageChanged already sees a
  // level in play.
  playing_ = true;
  for (LevelPrestartDeactivator* marker : GetComponentsInChildren<LevelPrestartDeactivator>(true))
    marker->OnPlayStart();
  carveTool->Activate();
  SetStage(Stage::Carve);
  Analytics::LevelStart(playIndex);
}

// ---- Stage machine ------------------------------------------------------------------

void LevelRoot::SetStage(Stage value) {
  // Stored before the event is raised, so a listener that reads stage() gets the new value.
  stage_ = value;
  onStageChanged.Invoke(value);
}

void LevelRoot::TriggerInterstitial() const {
  // The level number of the level in play, as the game controller sees it.
  const GameController* game = GameController::Current();
  // Without a controller or an active root this level stands in. playIndex counts from zero and
  // level numbers from one, so playIndex 4 is passed on as level 5.
  const LevelRoot* active = game && game->activeRoot ? game->activeRoot.get() : this;
  Mediation::TriggerInterstitalLevel(active->playIndex + 1);
}

// Does not test playing_ or transitions itself; callers acting for the user have to do so first,
// as Next_User, OnFingerUp and Update do.
void LevelRoot::Next() {
  if (!woodObject || completing_) return;
  switch (stage_) {
    case Stage::Carve: {
      // The old tool must go before SetStage runs, because currentTool follows stage_ and would
      // then return the new one.
      if (ToolBase* tool = currentTool()) tool->Deactivate();
      woodObject->SwitchToCut();
      // The ray is read after SwitchToCut has prepared the piece, and inPos is set before
      // Activate, so the tool can come in where the cut begins.
      cutTool->inPos = woodObject->GetCurrentCutRay().origin;
      cutTool->Activate();
      SetStage(Stage::Cut);
      TriggerInterstitial();
      return;
    }
    case Stage::Cut: {
      if (ToolBase* tool = currentTool()) tool->Deactivate();
      paintLayer_ = 0;
      woodObject->SwitchToPaint();
      // The wait may outlast the level, so the callback holds references to the piece and the tool
      // instead of this, and tests each before use.
      engine::Ref<WoodObject> wood = woodObject;
      engine::Ref<ToolPaint> paint = paintTool;
      TarsinExtra::ObjectExtensions::BRIXWait(
          this, engine::WaitInstruction::Until([wood] { return !wood || !wood->isTransitioning(); }), [wood, paint] {
            if (wood) wood->BringDecal(0, {});
            if (paint) paint->Activate();
          });
      // The stage changes at once, while the first decal and the paint tool come after the wait.
      // In between, canUserUseTool and CanUserNext refuse input because the workpiece is in
      // transition.
      SetStage(Stage::Paint);
      return;
    }
    case Stage::Paint: PaintNext(); return;
  }
}

void LevelRoot::PaintNext() {
  WoodPainting::WoodPainter* painter = woodObject->woodPainter.get();
  // Looks at the following layer before moving on. If layers 0 to 2 are normal and 3 is not, the
  // first two calls lead to layers 1 and 2 and the third ends the level. Without a painter the
  // first call ends it.
  if (painter && painter->IsNormalLayer(paintLayer_ + 1)) {
    ++paintLayer_;
    woodObject->BringDecal(paintLayer_, {});
    if (paintLayer_ == 1 || paintLayer_ == 2) TriggerInterstitial();
    return;
  }
  // The last decal leaves; nothing may advance the level again meanwhile,
  // or it would complete twice.
  completing_ = true;
  if (ToolBase* tool = currentTool()) tool->Deactivate();
  // The decal may finish after the root is destroyed; self is then null and the callback does
  // nothing. Otherwise the workpiece is completed before the level.
  engine::Ref<LevelRoot> self(this);
  woodObject->BringDecal(-1, [self] {
    if (!self) return;
    if (self->woodObject) self->woodObject->Complete();
    self->Complete();
  });
}

bool LevelRoot::CanUserNext() const {
  // Playing too: after completion the next button must not act again.
  if (stage_ != Stage::Paint || !playing_ || completing_ || !woodObject || woodObject->isTransitioning()) return false;
  const ToolBase* tool = currentTool();
  // A missing tool does not hold the next button back, unlike in canUserUseTool, which needs one.
  return !tool || !tool->isTransitioning;
}

bool LevelRoot::Next_User() {
  if (!CanUserNext()) return false;
  Next();
  return true;
}

// ---- Colours ---------------------------------------------------------------------------

void LevelRoot::SetPaintColor(engine::Color color) {
  // PaintStep reads this value on each finger event, so a new colour takes effect within a running
  // stroke.
  paintColor_ = color;
  if (paintTool) paintTool->SetColor(color);
  onColorChanged.Invoke(color);
}

bool LevelRoot::SetPaintColor_User(engine::Color color) {
  if (stage_ != Stage::Paint) return false;
  // Without a painter there is no glossy layer to protect, and the colour change goes through.
  const WoodPainting::WoodPainter* painter = woodObject ? woodObject->woodPainter.get() : nullptr;
  if (painter && painter->IsGlossyLayer(paintLayer_)) return false;
  SetPaintColor(color);
  return true;
}

void LevelRoot::SwitchToGlossyPaint() {
  const WoodPainting::WoodPainter* painter = woodObject ? woodObject->woodPainter.get() : nullptr;
  if (!painter) return;
  paintLayer_ = painter->GetGlossyLayer();
  // Calls the plain setter because SetPaintColor_User refuses a colour on the glossy layer, which
  // paintLayer_ already names here. The colour is white at three quarters opacity.
  SetPaintColor(engine::Color(1, 1, 1, 0.75f));
}

// ---- Fingers ------------------------------------------------------------------------------

void LevelRoot::ListenToFingers(bool on) {
  if (!inputCatcher) return;
  // Removing before adding keeps one handler per event even when listening is turned on twice; a
  // doubled handler would carve or paint twice for each finger event.
  inputCatcher->OnMouseDown.Remove(this, &LevelRoot::OnFingerDown);
  inputCatcher->OnMouseSet.Remove(this, &LevelRoot::OnFingerSet);
  inputCatcher->OnMouseUp.Remove(this, &LevelRoot::OnFingerUp);
  if (!on) return;
  inputCatcher->OnMouseDown.Add(this, &LevelRoot::OnFingerDown);
  inputCatcher->OnMouseSet.Add(this, &LevelRoot::OnFingerSet);
  inputCatcher->OnMouseUp.Add(this, &LevelRoot::OnFingerUp);
}

void LevelRoot::OnFingerDown(const Finger& finger) { UseTool(finger); }

void LevelRoot::OnFingerSet(const Finger& finger) { UseTool(finger); }

void LevelRoot::UseTool(const Finger& finger) {
  // A finger that went down on the interface stays ignored for its whole drag, even when it slides
  // onto the piece.
  if (finger.startedOverGui || !canUserUseTool()) return;
  // From here on Update may count play time, whether or not this ray hits the piece.
  hasUsedTool_ = true;
  // CarveStep does not change the stage, so one finger event cannot both carve and paint; moving
  // on waits for the lift.
  if (stage_ == Stage::Carve) CarveStep(ToolRay(finger.screenPosition));
  if (stage_ == Stage::Paint) PaintStep(ToolRay(finger.screenPosition));
  onUserControlTool.Invoke();
}

void LevelRoot::OnFingerUp(const Finger& finger) {
  if (finger.startedOverGui || !canUserUseTool()) return;
  if (stage_ == Stage::Paint) {
    paintTool->Release();
  } else if (stage_ == Stage::Carve) {
    // The tool is released before Next deactivates it and brings in the cut tool.
    carveTool->Release();
    if (woodObject->isFullyCarved()) Next();
  }
  onUserControlTool.Invoke();
}

engine::Ray LevelRoot::ToolRay(engine::Vector2 fingerScreenPosition) const {
  // The offset is a share of the screen height, so it looks alike on all resolutions. With an
  // offset of 0.1 and a height of 2000, a finger at y 600 aims at y 800.
  const float lift = Config().inputOffset * static_cast<float>(engine::Screen::height());
  return cam->ScreenPointToRay(Vector3(fingerScreenPosition.x, fingerScreenPosition.y + lift, 0));
}

std::optional<Vector3> LevelRoot::GroundPoint(const engine::Ray& ray) {
  // Only y is fixed, at 0; x and z are solved for. A ray from (0, 10, 0) along (0, -1, 1) gives
  // (0, 0, 10).
  return TarsinExtra::LineEquation(ray.origin, ray.direction).EvaluateAt(std::nullopt, 0.0f, std::nullopt);
}

void LevelRoot::CarveStep(const engine::Ray& ray) {
  engine::RaycastHit hit;
  bool carved = false;
  std::optional<Vector3> point;
  // Hitting the cover and carving it are separate results: a hit that removes nothing still places
  // the tool, but skips the mesh update and the vibration.
  if (woodObject->CarveCover(ray, hit, carved)) {
    if (carved) {
      woodObject->UpdateCoverMesh();
      Vibrator::Work();
    }
    point = hit.point;
  } else {
    point = GroundPoint(ray);
  }
  // A level ray that misses has no ground point either; the tool then stays where it is.
  carveTool->UseAt(point.value_or(carveTool->position()), carved);
}

void LevelRoot::PaintStep(const engine::Ray& ray) {
  engine::RaycastHit hit;
  std::optional<Vector3> point;
  if (woodObject->Paint(paintLayer_, ray, Config().paintRadius, paintColor_, hit))
    point = hit.point;
  else
    point = GroundPoint(ray);
  paintTool->UseAt(point.value_or(paintTool->position()));
}

// ---- Each frame ------------------------------------------------------------------------------

void LevelRoot::Update() {
  const float dt = engine::Time::deltaTime();
  if (stage_ == Stage::Cut && cutTool) {
    const GameUI* ui = GameUI::Current();
    // Checked every frame, so letting go of the button or the start of a transition hides the
    // cutting visual at the next update.
    if (canUserUseTool() && ui && ui->IsPressingHold())
      CutStep(dt);
    else
      cutTool->ToggleVisual(false);
  }
  // Runs after CutStep, so the frame whose cut ends the stage is no longer counted: stage_ is
  // Paint by then.
  if (hasUsedTool_ && (stage_ == Stage::Carve || stage_ == Stage::Cut) && canUserUseTool()) bonusRelatedPlaytime_ += dt;
}

void LevelRoot::CutStep(float dt) {
  // Without progress the tool stays in place and the device does not vibrate.
  if (woodObject->Cut(dt)) {
    Vibrator::Work();
    cutTool->UpdatePosition(woodObject.get());
  }
  // Also without progress: a piece with nothing to cut around is fully cut
  // from the start, and no cut step would ever move it on.
  if (woodObject->isFullyCut()) {
    Next();
    return;
  }
  // Once the tool is deactivated it keeps its visual off whatever it is told.
  cutTool->ToggleVisual(true);
}

// ---- Cameras ------------------------------------------------------------------------------------

void LevelRoot::CamFollow(const engine::Camera* target, float time, std::function<void()> onComplete) {
  engine::Camera* camera = cam.get();
  // The callback still runs, so a caller waiting for the camera is not left hanging.
  if (!camera || !target) {
    if (onComplete) onComplete();
    return;
  }
  // The sequence below carries the camera as its id, which lets this call find an earlier follow.
  // Two running at once would pull the camera towards different targets.
  engine::tweens::Kill(camera);
  engine::Transform* from = camera->transform();
  const engine::Transform* to = target->transform();
  if (time > 0) {
    engine::Sequence sequence = engine::Sequence::Create();
    // Append starts the move and each Join runs beside it, so pose and lens arrive together. The
    // target's values are read once here; a target that moves later is not followed.
    sequence.Append(engine::tweens::Move(from, to->position(), time))
        .Join(engine::tweens::Rotate(from, to->eulerAngles(), time))
        .Join(engine::tweens::To<float>(
            camera, [camera] { return camera->fieldOfView(); }, [camera](const float& v) { camera->SetFieldOfView(v); },
            target->fieldOfView(), time))
        .Join(engine::tweens::To<float>(
            camera, [camera] { return camera->nearClipPlane(); },
            [camera](const float& v) { camera->SetNearClipPlane(v); }, target->nearClipPlane(), time))
        .Join(engine::tweens::To<float>(
            camera, [camera] { return camera->farClipPlane(); },
            [camera](const float& v) { camera->SetFarClipPlane(v); }, target->farClipPlane(), time));
    sequence.SetId(camera);
    if (onComplete) sequence.OnComplete(std::move(onComplete));
    return;
  }
  from->SetPosition(to->position());
  from->SetRotation(to->rotation());
  camera->SetFieldOfView(target->fieldOfView());
  camera->SetNearClipPlane(target->nearClipPlane());
  camera->SetFarClipPlane(target->farClipPlane());
  if (onComplete) onComplete();
}

void LevelRoot::MoveCamToPlay(bool animated, std::function<void()> onComplete) {
  CamFollow(camStartTemplate.get(), animated ? WorkshopCamTransitTime() : 0.0f, std::move(onComplete));
}

void LevelRoot::MoveCamToHome(bool animated, std::function<void()> onComplete) {
  // Without a workshop, or when it has no camera, the play view serves as home.
  engine::Camera* workshop = IsWorkshopOn() ? CamWorkshop() : nullptr;
  CamFollow(workshop ? workshop : camStartTemplate.get(), animated ? WorkshopCamTransitTime() : 0.0f,
            std::move(onComplete));
}

// ---- Debug -------------------------------------------------------------------------------------------

void LevelRoot::DebugComplete() {
  // Goes to completion from whichever stage is current, skipping the layers left and the leaving
  // decal.
  if (playing_) Complete();
}

void LevelRoot::DebugNext() {
  // Unlike Next_User, this also steps on while something is in transition.
  if (playing_) Next();
}

void LevelRoot::DebugNextWoodShape() {
  WoodResources* woods = WoodResources::Instance();
  if (!woods || !woodObject || !product_) return;
  for (bool special : {false, true}) {
    std::vector<WoodMaskScriptable>& shapes = woods->GetWoodShapes(special);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      // Shapes are matched by address, so woodShape_ must point into one of these lists, and the
      // list is taken by reference since a copy would never match. The next index wraps: in a list
      // of three, index 2 leads back to 0.
      if (&shapes[i] != woodShape_) continue;
      woodShape_ = &shapes[(i + 1) % shapes.size()];
      woodObject->Setup(woodShape_->inputData(), product_->inputData());
      woodObject->SwitchToCut();
      return;
    }
  }
}

// ---- Lifetime ---------------------------------------------------------------------------------------------

void LevelRoot::OnDestroy() {
  // The input catcher must not keep handlers that point to a destroyed root.
  ListenToFingers(false);
  finalCapture_.reset();
  // Null when setup was refused or never ran. The product belongs to its catalogue, so only its
  // data is dropped.
  if (product_) product_->DestroyData();
}
