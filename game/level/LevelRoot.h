#pragma once
// LevelRoot: the top of one level instance. GameController::Play copies the
// level-root template for every level, calls Setup, and destroys the whole
// object when the next level is played. The root owns the level's workpiece,
// the three stage tools, the finger gate, the cameras, the light, the floor,
// the completion picture and the offers.
//
// Stages (one setter stores the stage and raises onStageChanged with it):
//   Carve  finger down and drag carve where the tool points (the finger
//          point raised by GameConfig inputOffset x the screen height); the
//          lift that follows a fully carved cover goes on to Cut
//   Cut    while the game screen's hold button is pressed (by a finger or
//          the space key) the cut runs each frame; the end of the cut goes
//          on to Paint
//   Paint  down and drag paint the current layer; the next button brings the
//          next layer's decal; after the last one the level completes
// Interstitials are asked after carving and after the first and the second
// change of paint layer (Mediation paces them and refuses level 1).
//
// Fingers and the hold button act only while canUserUseTool holds: playing,
// the workpiece not transitioning, the stage's tool in place.
//
// Play time for the offer bonus counts only after the first tool use, only in
// Carve and Cut, and never while something is transitioning.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Fingers.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture2D.h"
#include "framework/secured/SecuredDouble.h"
#include "game/sale/CustomerOffer.h"
#include "workpiece/GameConfig.h"
#include "workpiece/LevelRootSub.h"
#include "workpiece/WoodObject.h"
#include "workpiece/WoodResources.h"
#include "workpiece/input/InputCatcher.h"
#include "workpiece/products/ProductScriptable.h"
#include "workpiece/tools/ToolBase.h"
#include "workpiece/tools/ToolCarve.h"
#include "workpiece/tools/ToolCut.h"
#include "workpiece/tools/ToolPaint.h"

class Floor;
class OffersConfig;

class LevelRoot : public LevelRootBase {
 public:
  enum class Stage { Carve = 0, Cut = 1, Paint = 2 };

  // The camera moves between the home and play poses take this long when
  // animated and the workshop is shown.
  static constexpr float kCamTransitTime = 0.45f;
  static constexpr int kCaptureSize = 512;
  static constexpr const char* kCaptureName = "complete_capture";

  // ---- Authored references (the template sets them) ----------------------
  engine::Ref<engine::Camera> cam;               // the main camera
  engine::Ref<engine::Camera> captureCam;        // renders the completion picture; its object stays off
  engine::Ref<engine::Camera> camStartTemplate;  // pose and lens of the play view; switched off, only read
  engine::Ref<engine::Light> lighting;
  engine::Ref<Floor> floor;
  engine::Ref<InputCatcher> inputCatcher;
  // woodObject: LevelRootBase's.
  engine::Ref<ToolCarve> carveTool;
  engine::Ref<ToolCut> cutTool;
  engine::Ref<ToolPaint> paintTool;
  engine::Ref<engine::Transform> toolStartPos;
  engine::Ref<engine::Transform> toolInPos;
  engine::Ref<engine::Transform> toolOutPos;
  engine::Ref<engine::Transform> capturePos;
  engine::Ref<engine::Transform> woodCompletePos;
  engine::Ref<engine::Transform> camCompletePos;
  engine::Ref<engine::Transform> lightCompletePos;

  // ---- Events --------------------------------------------------------------
  engine::Event<> onUserControlTool;  // after every finger event that reached a tool
  engine::Event<Stage> onStageChanged;
  engine::Event<engine::Color> onColorChanged;

  // ---- State (isSpecial and playIndex: LevelRootBase's) --------------------
  WoodMaskScriptable* woodShape() const { return woodShape_; }
  ProductScriptable* product() const { return product_; }
  bool playing() const { return playing_; }
  bool completed() const { return completed_; }
  bool hasUsedTool() const { return hasUsedTool_; }
  Stage stage() const { return stage_; }
  int paintLayer() const { return paintLayer_; }
  engine::Color paintColor() const { return paintColor_; }
  float bonusRelatedPlaytime() const { return bonusRelatedPlaytime_; }
  bool shouldShowColorShop() const { return shouldShowColorShop_; }
  // Made by Complete; shared so a sale view may keep its offer past the level.
  const std::vector<std::shared_ptr<CustomerOffer>>& finalOffers() const { return finalOffers_; }
  engine::Texture2D* finalCapture() const { return finalCapture_.get(); }
  SecuredDouble finalMarketMinPrice() const { return finalMarketMinPrice_; }
  SecuredDouble finalMarketMaxPrice() const { return finalMarketMaxPrice_; }

  // ---- Derived values --------------------------------------------------------
  // Carve, cut, paint; built on first use and kept.
  const std::vector<ToolBase*>& tools();
  // The stage's tool; null for a stage without one.
  ToolBase* currentTool() const;
  bool canUserUseTool() const;
  static bool IsWorkshopOn();
  static float WorkshopCamTransitTime();
  // The workshop controller's camera; null without a workshop.
  static engine::Camera* CamWorkshop();

  // ---- Operations ------------------------------------------------------------
  // Once, right after the template is copied. The wood shape and the product
  // belong to their catalogues and outlive the level.
  void Setup(bool isSpecial, WoodMaskScriptable* woodShape, ProductScriptable* product);
  // Play starts at stage Carve.
  void StartPlaying();
  void Next();
  // Stage Paint, playing, nothing transitioning.
  bool CanUserNext() const;
  bool Next_User();

  void SetPaintColor(engine::Color color);
  // False and no change outside stage Paint or on the glossy layer.
  bool SetPaintColor_User(engine::Color color);
  // Not called in play: the paint flow never reaches the glossy layer.
  void SwitchToGlossyPaint();

  void MoveCamToHome(bool animated, std::function<void()> onComplete = {});
  void MoveCamToPlay(bool animated, std::function<void()> onComplete = {});
  // Kills the main camera's tweens, then follows the target's pose and lens
  // over time (at once for time <= 0), then onComplete.
  void CamFollow(const engine::Camera* target, float time, std::function<void()> onComplete = {});

  // Completion, offers and the product picture (LevelRootCompletion.cpp).
  void Complete();
  // The offer multiplier: (special ? specialCashMult : 1) x (1 + the play-time
  // bonus of the offers' tuning), in single precision; no bonus without it.
  static float OfferMultiplier(bool special, float playTime, const GameConfig& config, const OffersConfig* offers);
  float OfferMultiplier() const;

  // The ray of a finger's tool: through the screen point raised by
  // inputOffset x the screen height, from the main camera.
  engine::Ray ToolRay(engine::Vector2 fingerScreenPosition) const;
  // Where a ray that missed the piece puts the tool: its line's point at
  // y = 0; none when the line runs level.
  static std::optional<engine::Vector3> GroundPoint(const engine::Ray& ray);

  // ---- Debug operations --------------------------------------------------------
  void DebugComplete();
  void DebugNext();
  void DebugNextWoodShape();

  // Null: the shipped tuning asset.
  const GameConfig* config = nullptr;
  const GameConfig& Config() const { return config ? *config : GameConfig::Instance(); }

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
  void PaintNext();
  void SetStage(Stage stage);
  void ListenToFingers(bool on);
  void SetupMarkers();
  engine::Color StartColor() const;
  static bool ComputeShouldShowColorShop(bool isSpecial);
  void TriggerInterstitial() const;

  // Completion (LevelRootCompletion.cpp).
  std::unique_ptr<engine::Texture2D> DoCompleteCapture();
  void DoCompleteAnimation();
  void StartWobble();

  WoodMaskScriptable* woodShape_ = nullptr;
  ProductScriptable* product_ = nullptr;
  bool playing_ = false;
  bool hasUsedTool_ = false;
  Stage stage_ = Stage::Carve;
  int paintLayer_ = 0;
  engine::Color paintColor_{1, 0, 0, 1};
  float bonusRelatedPlaytime_ = 0;
  bool shouldShowColorShop_ = false;
  // The last decal is leaving: the level is on its way to completion.
  bool completing_ = false;
  // Complete ran; it runs once per level.
  bool completed_ = false;
  std::vector<std::shared_ptr<CustomerOffer>> finalOffers_;
  std::unique_ptr<engine::Texture2D> finalCapture_;
  SecuredDouble finalMarketMinPrice_;
  SecuredDouble finalMarketMaxPrice_;
  std::vector<ToolBase*> tools_;
};
