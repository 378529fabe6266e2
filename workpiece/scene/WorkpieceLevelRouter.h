#pragma once
// WorkpieceLevelRouter: a small stage machine for one workpiece on its own,
// standing in for the game's level root where that root cannot be had (this
// layer sits below it). It runs stages Carve, Cut and Paint on the level's
// WoodObject and tools, passes the followed finger and the hold button to
// them the way the level root does, and ends with the piece done. It leaves
// out what belongs to the game: interstitials, vibration, play time, the
// colour shop, the floor, cameras and completion offers.
//
// It lives on the object of a LevelRootBase (the tools find the workpiece
// through it), with the workpiece and the tools below that object.
//
// Stages:
//   Carve  down and drag carve where the tool points; the up that follows
//          a fully carved cover switches to Cut
//   Cut    while the hold button (or the space key) is held, the cut runs
//          along the guide; at its end, Paint. A piece with no guide loop
//          is fully cut at once and goes straight on to Paint
//   Paint  down and drag paint the current layer; Next_User brings the
//          next layer's decal, and after the last one the piece is done
// Tools and fingers act only while canUserUseTool holds.

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Fingers.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "workpiece/GameConfig.h"
#include "workpiece/WoodInputData.h"
#include "workpiece/WoodObject.h"
#include "workpiece/input/InputCatcher.h"
#include "workpiece/products/ProductInputData.h"
#include "workpiece/scene/WorkpieceButtons.h"
#include "workpiece/tools/ToolCarve.h"
#include "workpiece/tools/ToolCut.h"
#include "workpiece/tools/ToolPaint.h"

class WorkpieceLevelRouter : public engine::Behaviour {
 public:
  enum class Stage { Carve = 0, Cut = 1, Paint = 2 };

  // Authored (set before Setup).
  engine::Ref<engine::Camera> cam;
  engine::Ref<InputCatcher> inputCatcher;
  engine::Ref<WoodObject> woodObject;
  engine::Ref<ToolCarve> carveTool;
  engine::Ref<ToolCut> cutTool;
  engine::Ref<ToolPaint> paintTool;
  engine::Ref<WorkpieceHoldButton> holdButton;  // optional: the space key holds too
  engine::Vector3 toolStartPos;
  engine::Vector3 toolInPos;
  engine::Vector3 toolOutPos;
  // Layer i paints in entry i (wrapped); opaque red when empty.
  std::vector<engine::Color> layerColors;
  // Null: the shipped tuning asset.
  const GameConfig* config = nullptr;

  engine::Event<Stage> onStageChanged;
  engine::Event<> onPieceDone;

  // Sets the workpiece up with the two inputs (which must outlive it),
  // places the tools at their start and listens to the finger gate.
  void Setup(const WoodInputData& wood, ProductInputData& product);
  // Stage Carve, carving tool in.
  void StartPlaying();
  // Advances the stage machine (see above).
  void Next();
  // Stage Paint, nothing moving: the next button may act.
  bool CanUserNext() const;
  bool Next_User();

  bool canUserUseTool() const;
  // The hold button is pressed or the space key held.
  bool IsPressingHold() const;

  Stage stage() const { return stage_; }
  int paintLayer() const { return paintLayer_; }
  bool playing() const { return playing_; }
  bool isPieceDone() const { return pieceDone_; }
  engine::Color paintColor() const { return paintColor_; }
  ToolBase* currentTool() const;
  const GameConfig& Config() const { return config ? *config : GameConfig::Instance(); }

  // The ray of a finger's tool: through the screen point inputOffset of the
  // screen height above the finger, from the camera.
  engine::Ray ToolRay(engine::Vector2 fingerScreenPosition) const;

  void Update() override;
  void OnDestroy() override;

 private:
  void OnFingerDown(const engine::Finger& finger);
  void OnFingerSet(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);
  void UseTool(const engine::Finger& finger);
  void CarveStep(const engine::Ray& ray);
  void PaintStep(const engine::Ray& ray);
  void CutStep(float dt);
  // Where a ray that missed the piece puts the tool: its line's point at
  // y = 0; none when the line runs level.
  static std::optional<engine::Vector3> GroundPoint(const engine::Ray& ray);
  void SetStage(Stage stage);
  void SetPaintColor(engine::Color color);
  engine::Color LayerColor(int layer) const;
  void Complete();
  void Listen(bool on);

  Stage stage_ = Stage::Carve;
  int paintLayer_ = 0;
  bool playing_ = false;
  bool pieceDone_ = false;
  engine::Color paintColor_{1, 0, 0, 1};
};
