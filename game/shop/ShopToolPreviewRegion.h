#pragma once
// ShopToolPreviewRegion: the tool shop's 3-D preview, a corner of the game
// scene far from everything else where a copy of the selected tool's model
// turns slowly before an orthographic camera that draws into a texture;
// the popup shows that texture. One per scene: the region sets Instance
// when it is made and switches itself off at once; the popup switches it on
// while it is open.
//
// Framing a new model: the camera is off for two frames while the copy
// settles; then the joined world box of the copy's mesh renderers gives the
// centre the camera looks at and the orthographic size (the largest side
// x 0.6). A cutting model, long and thin with its bit below, is framed
// tighter and higher along the camera's up: by 0.75 and 0.375 for a model
// framed at the reference size of 3 units, in proportion for others (our
// models are about a unit long, where fixed offsets would frame a close-up
// of the body or turn the size negative). From then on the
// copy turns about the vertical axis through the centre, rotateSpeed
// degrees per second of unscaled time.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

class ScriptTool;

class ShopToolPreviewRegion : public engine::Behaviour {
 public:
  static constexpr float kMargin = 1.2f;
  static constexpr float kCutTighter = 0.75f;
  static constexpr float kCutRaise = 0.375f;
  static constexpr float kReferenceSize = 3;
  static constexpr float kCameraBack = -10;

  engine::Transform* rotator = nullptr;
  engine::Camera* cam = nullptr;
  float rotateSpeed = 30;
  float h = 3;
  engine::GameObject* instanceCurrentObject = nullptr;
  // The texture cam draws into, kept by the region.
  std::unique_ptr<engine::RenderTexture> renderTexture;

  // The region of the scene, or null.
  static ShopToolPreviewRegion* Instance() { return instance_.get(); }
  static void ResetForTests() { instance_ = nullptr; }

  engine::RenderTexture* GetRenderTexture() const { return cam ? cam->targetTexture() : nullptr; }
  // Shows a copy of tool's model in place of the one shown.
  void Setup(ScriptTool* tool);
  ScriptTool* shownTool() const { return shown_; }
  // The centre the copy turns about, once framed.
  engine::Vector3 centre() const { return centre_; }
  bool framed() const { return framed_; }
  // The orthographic size and the raise along the camera's up for a model
  // whose general framing size is s.
  static float FramingSize(float s, bool cutting);
  static float FramingRaise(float s, bool cutting);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void StartFraming();
  engine::WaitInstruction StepFraming();
  void Frame();

  static inline engine::Ref<ShopToolPreviewRegion> instance_;
  ScriptTool* shown_ = nullptr;
  engine::RoutineHandle framing_;
  int phase_ = 0;
  bool framed_ = false;
  engine::Vector3 centre_;
};

// Present in scenes that show the preview, at the popup's picture: kept for
// the scene's layout, it holds nothing.
class ShopToolPreviewViewport : public engine::Behaviour {};
