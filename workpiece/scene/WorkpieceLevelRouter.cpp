/*
 * Takes one workpiece through carving, cutting and painting. Finger events from the input catcher
 * go through UseTool to a carve or paint step, while the cut advances from Update for as long as
 * the hold lasts. Next makes every change of stage after StartPlaying; it is called when the carve
 * or cut is complete and, through Next_User, on the player's request. Setup has to come before
 * StartPlaying. While the wood or the current tool is in transition, canUserUseTool blocks tool
 * input, so a stage can be entered before its animation has ended.
 */
#include "workpiece/scene/WorkpieceLevelRouter.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/RaycastHit.h"
#include "foundation/geometry/LineEquation.h"
#include "foundation/scene/ObjectExtensions.h"
#include "workpiece/LevelRootSub.h"

using engine::Finger;
using engine::Vector3;

void WorkpieceLevelRouter::Setup(const WoodInputData& wood, ProductInputData& product) {
  if (!woodObject || !carveTool || !cutTool || !paintTool || !cam) {
    engine::Debug::LogError("WorkpieceLevelRouter: the workpiece, a tool or the camera is missing; no setup", this);
    return;
  }
  // The root gets the workpiece before the tools' OnStart below, since the tools look it up
  // through the root.
  if (LevelRootBase* root = GetComponent<LevelRootBase>()) root->woodObject = woodObject;
  woodObject->Setup(wood, product);
  for (ToolBase* tool : {static_cast<ToolBase*>(carveTool.get()), static_cast<ToolBase*>(cutTool.get()),
                         static_cast<ToolBase*>(paintTool.get())}) {
    // The three poses have to be in place before OnStart runs. The cut tool's inPos is replaced
    // later, in Next.
    tool->startPos = toolStartPos;
    tool->inPos = toolInPos;
    tool->outPos = toolOutPos;
    tool->OnStart();
  }
  Listen(true);
  SetPaintColor(LayerColor(0));
}

void WorkpieceLevelRouter::StartPlaying() {
  if (!carveTool) return;
  // Both flags are set before SetStage raises its event, because a listener may read playing and
  // isPieceDone while handling it.
  playing_ = true;
  pieceDone_ = false;
  carveTool->Activate();
  SetStage(Stage::Carve);
}

ToolBase* WorkpieceLevelRouter::currentTool() const {
  switch (stage_) {
    case Stage::Carve: return carveTool.get();
    case Stage::Cut: return cutTool.get();
    case Stage::Paint: return paintTool.get();
  }
  return nullptr;
}

bool WorkpieceLevelRouter::canUserUseTool() const {
  const ToolBase* tool = currentTool();
  return playing_ && woodObject && !woodObject->isTransitioning() && tool && !tool->isTransitioning;
}

bool WorkpieceLevelRouter::CanUserNext() const {
  if (stage_ != Stage::Paint || !playing_ || !woodObject || woodObject->isTransitioning()) return false;
  const ToolBase* tool = currentTool();
  // A missing tool does not block the next button, whereas canUserUseTool requires one.
  return !tool || !tool->isTransitioning;
}

bool WorkpieceLevelRouter::Next_User() {
  if (!CanUserNext()) return false;
  Next();
  return true;
}

bool WorkpieceLevelRouter::IsPressingHold() const {
  return (holdButton && holdButton->isActiveAndEnabled() && holdButton->isPressed()) ||
         engine::Keyboard::GetKey(engine::KeyCode::Space);
}

// Does not test for transitions itself: the finger, cut and Next_User paths have done so before
// they call it.
void WorkpieceLevelRouter::Next() {
  if (!woodObject) return;
  switch (stage_) {
    case Stage::Carve: {
      if (ToolBase* tool = currentTool()) tool->Deactivate();
      woodObject->SwitchToCut();
      // Read after SwitchToCut and before Activate, so the tool comes in at the start of the cut
      // ray and not at the pose given in Setup.
      cutTool->inPos = woodObject->GetCurrentCutRay().origin;
      cutTool->Activate();
      // The stage must be Cut before the nested Next below, which switches on stage_ and would
      // otherwise run the Carve case again.
      SetStage(Stage::Cut);
      // Nothing to cut around: the piece is cut already and no cut step
      // will ever report progress, so the stage moves on by itself.
      if (woodObject->isFullyCut()) Next();
      return;
    }
    case Stage::Cut: {
      if (ToolBase* tool = currentTool()) tool->Deactivate();
      paintLayer_ = 0;
      SetPaintColor(LayerColor(0));
      woodObject->SwitchToPaint();
      // The callback holds its own references and tests them, as the workpiece or the tool may be
      // gone by the time the wait ends. The stage becomes Paint without waiting for it.
      engine::Ref<WoodObject> wood = woodObject;
      engine::Ref<ToolPaint> paint = paintTool;
      TarsinExtra::ObjectExtensions::BRIXWait(
          this, engine::WaitInstruction::Until([wood] { return !wood || !wood->isTransitioning(); }),
          [wood, paint] {
            if (wood) wood->BringDecal(0, {});
            if (paint) paint->Activate();
          });
      SetStage(Stage::Paint);
      return;
    }
    case Stage::Paint: {
      WoodPainting::WoodPainter* painter = woodObject->woodPainter.get();
      // Asks about the layer after the current one. With normal layers 0 and 1, the first call
      // moves to 1 and the second finds no layer 2 and finishes the piece.
      if (painter && painter->IsNormalLayer(paintLayer_ + 1)) {
        ++paintLayer_;
        SetPaintColor(LayerColor(paintLayer_));
        woodObject->BringDecal(paintLayer_, {});
        return;
      }
      if (ToolBase* tool = currentTool()) tool->Deactivate();
      engine::Ref<WorkpieceLevelRouter> self(this);
      // playing_ stays true and paintLayer_ keeps its last value until this callback runs; only
      // then is the piece done.
      woodObject->BringDecal(-1, [self] {
        if (!self) return;
        if (self->woodObject) self->woodObject->Complete();
        self->Complete();
      });
      return;
    }
  }
}

void WorkpieceLevelRouter::Complete() {
  playing_ = false;
  pieceDone_ = true;
  engine::Debug::Log("workpiece: piece done", this);
  onPieceDone.Invoke();
}

void WorkpieceLevelRouter::SetStage(Stage stage) {
  stage_ = stage;
  onStageChanged.Invoke(stage);
}

engine::Color WorkpieceLevelRouter::LayerColor(int layer) const {
  if (layerColors.empty()) return engine::Color(1, 0, 0, 1);
  const int count = static_cast<int>(layerColors.size());
  // The second modulo keeps negative layers in range: with 4 colours, layer 5 gives entry 1 and
  // layer -1 gives entry 3.
  return layerColors[static_cast<std::size_t>(((layer % count) + count) % count)];
}

void WorkpieceLevelRouter::SetPaintColor(engine::Color color) {
  paintColor_ = color;
  if (paintTool) paintTool->SetColor(color);
}

engine::Ray WorkpieceLevelRouter::ToolRay(engine::Vector2 fingerScreenPosition) const {
  const float lift = Config().inputOffset * static_cast<float>(engine::Screen::height());
  return cam->ScreenPointToRay(Vector3(fingerScreenPosition.x, fingerScreenPosition.y + lift, 0));
}

std::optional<Vector3> WorkpieceLevelRouter::GroundPoint(const engine::Ray& ray) {
  return TarsinExtra::LineEquation(ray.origin, ray.direction).EvaluateAt(std::nullopt, 0.0f, std::nullopt);
}

void WorkpieceLevelRouter::OnFingerDown(const Finger& finger) { UseTool(finger); }

void WorkpieceLevelRouter::OnFingerSet(const Finger& finger) { UseTool(finger); }

void WorkpieceLevelRouter::OnFingerUp(const Finger& finger) {
  if (finger.startedOverGui || !canUserUseTool()) return;
  if (stage_ == Stage::Paint) {
    paintTool->Release();
  } else if (stage_ == Stage::Carve) {
    carveTool->Release();
    // Tested on the up and not in CarveStep, so the stage does not change in the middle of a drag.
    if (woodObject->isFullyCarved()) Next();
  }
}

void WorkpieceLevelRouter::UseTool(const Finger& finger) {
  if (finger.startedOverGui || !canUserUseTool() || !cam) return;
  const engine::Ray ray = ToolRay(finger.screenPosition);
  if (stage_ == Stage::Carve) CarveStep(ray);
  if (stage_ == Stage::Paint) PaintStep(ray);
}

void WorkpieceLevelRouter::CarveStep(const engine::Ray& ray) {
  engine::RaycastHit hit;
  bool carved = false;
  std::optional<Vector3> point;
  if (woodObject->CarveCover(ray, hit, carved)) {
    // The mesh is updated only when the step removed something; a hit on an already carved spot
    // just moves the tool.
    if (carved) woodObject->UpdateCoverMesh();
    point = hit.point;
  } else {
    point = GroundPoint(ray);
  }
  // With neither a hit nor a ground point, the tool stays where it is.
  carveTool->UseAt(point.value_or(carveTool->position()), carved);
}

void WorkpieceLevelRouter::PaintStep(const engine::Ray& ray) {
  engine::RaycastHit hit;
  std::optional<Vector3> point;
  if (woodObject->Paint(paintLayer_, ray, Config().paintRadius, paintColor_, hit))
    point = hit.point;
  else
    point = GroundPoint(ray);
  paintTool->UseAt(point.value_or(paintTool->position()));
}

void WorkpieceLevelRouter::Update() {
  if (stage_ != Stage::Cut || !cutTool) return;
  if (canUserUseTool() && IsPressingHold())
    CutStep(engine::Time::deltaTime());
  else
    cutTool->ToggleVisual(false);
}

void WorkpieceLevelRouter::CutStep(float dt) {
  // The tool moves and the end is tested only on a step that made progress. Next may deactivate
  // the tool here, before the visual is switched on below.
  if (woodObject->Cut(dt)) {
    cutTool->UpdatePosition(woodObject.get());
    if (woodObject->isFullyCut()) Next();
  }
  // Once the tool is deactivated it keeps its visual off whatever it is told.
  cutTool->ToggleVisual(true);
}

void WorkpieceLevelRouter::Listen(bool on) {
  if (!inputCatcher) return;
  const InputCatcher::FingerEvent::Handler down(this, &WorkpieceLevelRouter::OnFingerDown);
  const InputCatcher::FingerEvent::Handler set(this, &WorkpieceLevelRouter::OnFingerSet);
  const InputCatcher::FingerEvent::Handler up(this, &WorkpieceLevelRouter::OnFingerUp);
  // Removed before being added, so a second Setup does not make each finger event arrive twice.
  // The handlers are rebuilt from the same object and methods, which lets Remove match the earlier
  // ones.
  inputCatcher->OnMouseDown.Remove(down);
  inputCatcher->OnMouseSet.Remove(set);
  inputCatcher->OnMouseUp.Remove(up);
  if (!on) return;
  inputCatcher->OnMouseDown.Add(down);
  inputCatcher->OnMouseSet.Add(set);
  inputCatcher->OnMouseUp.Add(up);
}

// The input catcher must not keep handlers that point to a destroyed router.
void WorkpieceLevelRouter::OnDestroy() { Listen(false); }
