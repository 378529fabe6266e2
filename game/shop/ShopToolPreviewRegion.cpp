/*
 * Builds a copy of the chosen tool's model under the rotator and frames it over several frames
 * with a routine. Setup and OnEnable both lead to StartFraming, which restarts the phases from 0:
 * reset the pose, measure and aim, switch the camera on, then turn for as long as the routine
 * runs. phase_, framed_ and centre_ carry the state between those frames.
 */
#include "game/shop/ShopToolPreviewRegion.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "workpiece/tools/ModelToolBase.h"
#include "workpiece/tools/ModelToolCut.h"
#include "workpiece/tools/ScriptTool.h"

void ShopToolPreviewRegion::Awake() {
  instance_ = this;
  gameObject()->SetActive(false);
}

void ShopToolPreviewRegion::OnDestroy() {
  // A region destroyed after another has registered must not clear the newer one's entry.
  if (instance_.get() == this) instance_ = nullptr;
}

// Switched on again (the shop opens): the shown copy is framed afresh.
void ShopToolPreviewRegion::OnEnable() {
  if (instanceCurrentObject) StartFraming();
}

void ShopToolPreviewRegion::Setup(ScriptTool* tool) {
  if (instanceCurrentObject) engine::DestroyImmediate(instanceCurrentObject);
  // Cleared before the early returns below, so OnEnable never frames a destroyed copy when no new
  // model is built.
  instanceCurrentObject = nullptr;
  shown_ = tool;
  if (!tool || !rotator) return;
  const auto build = tool->modelTool.As<ModelToolBase>();
  ModelToolBase* model = build ? build(rotator) : nullptr;
  if (!model) return;
  engine::Transform* copy = model->transform();
  copy->SetLocalPosition(engine::Vector3::zero);
  copy->SetLocalScale(engine::Vector3::one);
  copy->SetLocalRotation(engine::Quaternion::identity);
  instanceCurrentObject = model->gameObject();
  StartFraming();
}

void ShopToolPreviewRegion::StartFraming() {
  // Stops the earlier routine first; two running together would share phase_ and skip steps.
  StopAllRoutines();
  framed_ = false;
  phase_ = 0;
  // A switched-off region frames when it is switched on.
  if (!gameObject()->activeInHierarchy()) return;
  framing_ = StartRoutine([this] { return StepFraming(); });
}

engine::WaitInstruction ShopToolPreviewRegion::StepFraming() {
  switch (phase_++) {
    case 0:
      if (cam) {
        cam->gameObject()->SetActive(false);
        cam->transform()->SetLocalPosition(engine::Vector3(0, h, kCameraBack));
      }
      if (rotator) {
        // The turning phase moves the rotator as well as rotating it, so both are reset to have
        // each model measured from the same pose.
        rotator->SetLocalPosition(engine::Vector3::zero);
        rotator->SetLocalRotation(engine::Quaternion::identity);
      }
      return engine::WaitInstruction::NextFrame();
    case 1:
      Frame();
      return engine::WaitInstruction::NextFrame();
    case 2:
      if (cam) cam->gameObject()->SetActive(true);
      framed_ = true;
      return engine::WaitInstruction::NextFrame();
    default:
      // Turning about the box centre instead of the rotator's origin keeps the copy in the middle
      // of the picture. At 30 degrees per second, a frame of 0.02 s turns it 0.6 degrees.
      if (rotator) rotator->RotateAround(centre_, engine::Vector3::up, rotateSpeed * engine::Time::unscaledDeltaTime());
      return engine::WaitInstruction::NextFrame();
  }
}

void ShopToolPreviewRegion::Frame() {
  if (!instanceCurrentObject || !cam) return;
  const std::vector<engine::MeshRenderer*> renderers =
      instanceCurrentObject->GetComponentsInChildren<engine::MeshRenderer>(true);
  if (renderers.empty()) return;
  // The first renderer's box starts the union, which is why an empty list has to return above.
  engine::Bounds box = renderers.front()->bounds();
  for (const engine::MeshRenderer* each : renderers) box.Encapsulate(each->bounds());
  centre_ = box.center;
  const engine::Vector3 size = box.size();
  // Half the largest side plus the margin: a box of 1 x 0.5 x 0.25 gives 1 * 1.2 * 0.5 = 0.6.
  const float s = std::max({size.x, size.y, size.z}) * kMargin * 0.5f;
  const bool cutting = instanceCurrentObject->GetComponent<ModelToolCut>() != nullptr;
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(FramingSize(s, cutting));
  cam->transform()->LookAt(centre_);
  // Raised after LookAt, along the up direction that LookAt has just set; the camera shifts
  // without tilting, so the model sits lower in the picture.
  if (cutting)
    cam->transform()->SetPosition(cam->transform()->position() + cam->transform()->up() * FramingRaise(s, cutting));
}

float ShopToolPreviewRegion::FramingSize(float s, bool cutting) {
  // Both cutting terms scale with s, so the size stays positive for any positive s. For s = 0.6
  // the size is 0.6 - 0.75 * 0.6 / 3 = 0.45 and the raise 0.375 * 0.6 / 3 = 0.075.
  return cutting ? s - kCutTighter * s / kReferenceSize : s;
}

float ShopToolPreviewRegion::FramingRaise(float s, bool cutting) { return cutting ? kCutRaise * s / kReferenceSize : 0; }
