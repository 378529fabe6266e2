/*
 * Takes one piece of wood through carving, cutting and painting. Setup clears what an earlier run
 * left, builds the carve model from the two masks and prepares all three stages at once; the stage
 * calls then work on that model and on the objects the template supplied. The filters show meshes
 * the model owns, so objects and model are torn down together. The two switches and a decal change
 * finish later, in callbacks, and isTransitioning_ is held until then, while the cut goes by
 * distance along the guide's path.
 */
#include "workpiece/WoodObject.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "foundation/math/MathExtensions.h"
#include "foundation/scene/ObjectExtensions.h"
#include "workpiece/LevelRootSub.h"

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;
using TarsinExtra::MathExtensions;

namespace {

// The switch to Paint: lift, slide the waste out while spinning, set down.
constexpr float kLiftHeight = 2.0f;
constexpr float kLiftTime = 0.35f;
constexpr float kWasteSlideX = 8.0f;
constexpr float kWasteSlideTime = 0.3f;
// The spin runs beside the waste slide and is the longer of the two, so it decides how long the
// product stays lifted.
constexpr float kSpinTime = 1.2f;
constexpr float kSetDownTime = 0.35f;

// The box in the collider's own space, which the mesh builders take. Hit points are world points
// and are matched against bounds() instead.
Bounds LocalBox(const engine::BoxCollider& box) { return Bounds(box.center(), box.size()); }

}  // namespace

const GameConfig& WoodObject::Config() const { return config ? *config : GameConfig::Instance(); }

WoodResources* WoodObject::Resources() const { return resources ? resources : WoodResources::Instance(); }

// Collects the names of all failing references before logging, so one error shows everything the
// template still needs. Setup stops on false, which lets the set-up steps use these references
// without testing them again.
bool WoodObject::CheckTemplate() const {
  std::string missing;
  auto need = [&missing](bool present, const char* name) {
    if (present) return;
    if (!missing.empty()) missing += ", ";
    missing += name;
  };
  // An object without its renderer or filter counts as missing, since SetupWoodVisual uses mr
  // unchecked.
  auto meshObject = [](const engine::Ref<MeshObject>& m) { return m && m->mr && m->mf; };
  need(static_cast<bool>(coverArea), "coverArea");
  need(static_cast<bool>(coverCastArea), "coverCastArea");
  need(static_cast<bool>(coverParent), "coverParent");
  need(static_cast<bool>(coverMeshTemplate), "coverMeshTemplate");
  need(static_cast<bool>(bottomArea), "bottomArea");
  need(meshObject(woodMesh), "woodMesh");
  need(meshObject(outerMesh), "outerMesh");
  need(meshObject(innerMesh), "innerMesh");
  need(meshObject(innerInvertMesh), "innerInvertMesh");
  need(static_cast<bool>(cutGuide), "cutGuide");
  need(static_cast<bool>(paintCastArea), "paintCastArea");
  need(static_cast<bool>(woodPainter), "woodPainter");
  // The carve and paint mappings divide by the boxes' extents across.
  need(!coverArea || (coverArea->size().x > 0 && coverArea->size().z > 0), "coverArea with a size in x and z");
  // A missing box passes here: its own presence check has already named it, and the short circuit
  // keeps a null from being read.
  need(!bottomArea || (bottomArea->size().x > 0 && bottomArea->size().z > 0), "bottomArea with a size in x and z");
  if (missing.empty()) return true;
  engine::Debug::LogError("WoodObject: the workpiece template lacks " + missing + "; it is not set up", this);
  return false;
}

// The old state is cleared even when the template check then fails. data_ is null in that case, so
// carving and SwitchToCut return without doing anything.
void WoodObject::Setup(const WoodInputData& wood, ProductInputData& product) {
  TearDown();
  if (!CheckTemplate()) return;
  woodInput_ = &wood;
  productInput_ = &product;
  // Recorded once and kept through TearDown, so a repeated Setup in the middle of the paint switch
  // returns to the first pose and not to a lifted or half-turned one.
  if (!innerRest_) innerRest_ = Pose{innerMesh->transform()->localPosition(), innerMesh->transform()->localRotation()};
  if (!outerRest_) outerRest_ = Pose{outerMesh->transform()->localPosition(), outerMesh->transform()->localRotation()};
  data_ = std::make_unique<WoodData>(wood, product.inArea);
  // The order matters: the looks come first because cover objects take materialBark_ when they are
  // created in SetupForCarve, and the model must exist before the cut step uses it.
  SetupWoodVisual();
  SetupForCarve();
  SetupForCut();
  SetupForPaint();
}

// Can run before the first Setup, as each step tests what it touches or works on empty state.
void WoodObject::TearDown() {
  // Tweens and the pending wait go first. Otherwise a tween could move the parts after their poses
  // are restored, or the wait could swap the new plain wood for the cut meshes.
  engine::tweens::Kill(this);
  if (cutWait_.valid()) StopRoutine(cutWait_);
  // The cover objects go before the model, because their filters still point at its meshes.
  for (auto& [mesh, object] : coverMeshes_)
    if (object) engine::DestroyImmediate(object->gameObject());
  coverMeshes_.clear();
  if (data_) data_->Destroy();
  data_.reset();
  materialBark_.reset();
  // SwitchToCut hid the cover parent; the next carve needs it visible again.
  if (coverParent) coverParent->gameObject()->SetActive(true);
  if (innerMesh && innerRest_) innerMesh->transform()->SetLocalPosition(innerRest_->position);
  if (innerMesh && innerRest_) innerMesh->transform()->SetLocalRotation(innerRest_->rotation);
  if (outerMesh && outerRest_) outerMesh->transform()->SetLocalPosition(outerRest_->position);
  if (outerMesh && outerRest_) outerMesh->transform()->SetLocalRotation(outerRest_->rotation);
  woodInput_ = nullptr;
  productInput_ = nullptr;
  isFullyCarved_ = false;
  cutDistance_ = 0;
  cutMaxDistance_ = 0;
  isFullyCut_ = false;
  isTransitioning_ = false;
  hasGuideLoop_ = false;
}

void WoodObject::SetupWoodVisual() {
  LevelRootBase* root = GetComponentInParent<LevelRootBase>(true);
  const int playIndex = root ? root->playIndex : -1;
  const bool special = root && root->isSpecial;
  // Flattens the cover meshes by scaling their parent. With the template's bark of 0.3, a special
  // level shows 0.3 * 0.15 = 0.045. It is done before the looks are fetched, so it holds without
  // them too.
  coverParent->SetLocalScale(special ? Vector3(1, SpecialCoverHeight, 1) : Vector3::one);

  WoodResources* looks = Resources();
  if (!looks) {
    engine::Debug::LogError("WoodObject: no wood resources; the piece is drawn without its bark and wood", this);
    return;
  }
  // Without a level root there is no play index to choose by, so the looks are drawn at random.
  engine::Texture2D* bark = root ? looks->GetBark(playIndex, special) : looks->GetRandomBark(special);
  engine::Texture2D* wood = root ? looks->GetWood(playIndex, special) : looks->GetRandomWood(special);
  engine::Material* barkMaterial = looks->GetBarkMaterial(special);
  engine::Material* woodMaterial = looks->GetWoodMaterial(special);

  for (MeshObject* target : {woodMesh.get(), innerMesh.get(), innerInvertMesh.get(), outerMesh.get()}) {
    target->mr->SetSharedMaterial(woodMaterial);
    SetTexture(target, MainTexProperty, wood);
  }
  // Goes into this renderer's property block and not into the material, which the other three wood
  // meshes share.
  SetFloat(innerInvertMesh.get(), IsInvertProperty, 1);

  if (barkMaterial) {
    // A copy, because the bark texture is written into the material itself; writing to the shared
    // one would change the asset for later users. All cover objects share this copy.
    materialBark_ = std::make_unique<engine::Material>(*barkMaterial);
    materialBark_->SetTexture(MainTexProperty, bark);
  }
}

void WoodObject::SetupForCarve() {
  // Must be set before UpdateCoverMesh, which builds the blocks inside these bounds.
  localCoverBounds_ = LocalBox(*coverArea);
  UpdateCoverMesh();
  isFullyCarved_ = false;
}

// Shows the plain wood alone. The waste and product meshes are made by the second step in
// SwitchToCut and stay hidden until the guide has been drawn.
void WoodObject::SetupForCut() {
  localBottomBounds_ = LocalBox(*bottomArea);
  data_->bottomData.CreateMeshStep1(localBottomBounds_);
  ShowMesh(woodMesh.get(), data_->bottomData.woodMesh.get());
  SetObjectActive(outerMesh.get(), false);
  SetObjectActive(innerMesh.get(), false);
  SetObjectActive(innerInvertMesh.get(), false);
  SetObjectActive(woodMesh.get(), true);
  cutGuide->Hide();
}

void WoodObject::SetupForPaint() {
  const std::vector<DecalData*> decals = productInput_->DecalPointers();
  // The painter gets the world box because Paint later hands it world hit points. Its textures are
  // fetched after this call.
  woodPainter->Setup(decals, bottomArea->bounds(), Config().paintTextureSize);
  SetTexture(innerMesh.get(), PaintTexProperty, woodPainter->totalPaints());
  SetTexture(innerMesh.get(), GlossyTexProperty, woodPainter->glossyPaints());
}

// CarveCover does not call this, so the caller must do so after a stroke for new block meshes to
// get their objects.
void WoodObject::UpdateCoverMesh() {
  if (!data_) return;
  data_->UpdateCoverMesh(localCoverBounds_);
  for (const auto& column : data_->coverSpatials) {
    for (const WoodData::CoverSpatial& block : column) {
      for (const auto& mesh : block.meshes()) {
        // Keyed by mesh address, so a mesh already known keeps its object. A failed creation is
        // stored as null, which stops it from being tried and logged again on each update.
        if (!coverMeshes_.contains(mesh.get())) coverMeshes_[mesh.get()] = CreateNewCoverMesh(mesh.get());
      }
    }
  }
}

MeshObject* WoodObject::CreateNewCoverMesh(engine::Mesh* mesh) {
  MeshObject* object = TarsinExtra::ObjectUtils::InstantiatePrefab(coverMeshTemplate, coverParent.get());
  if (!object) {
    engine::Debug::LogError("WoodObject: the cover mesh template made no object", this);
    return nullptr;
  }
  if (object->mr) object->mr->SetSharedMaterial(materialBark_.get());
  if (object->mf) object->mf->SetMesh(mesh);
  object->gameObject()->SetName(mesh->name());
  return object;
}

bool WoodObject::CarveCover(const engine::Ray& ray, engine::RaycastHit& hit, bool& carved) {
  carved = false;
  if (!data_ || !coverCastArea->Raycast(ray, hit, engine::Mathf::Infinity)) return false;
  carved = CarveCover(hit.point);
  return true;
}

bool WoodObject::CarveCover(Vector3 point) {
  if (!data_) return false;
  const Bounds box = coverArea->bounds();
  const Vector3 n = MathExtensions::InnerInverseLerp(box, point, false);
  // Measured against the box's depth: on a cover 6 deep, a carveRadius of 0.3 would become 0.05.
  const float radius = Config().carveRadius / box.size().z;
  if (!data_->DoCarveAtNormPos(Vector2(n.x, n.z), radius)) return false;
  // Once set, the flag stays set until the next set-up, and the ratio is no longer computed.
  // Strokes that remove nothing have already returned.
  if (!isFullyCarved_) isFullyCarved_ = data_->IsFullyCarved(Config().carveCompleteRatio);
  return true;
}

void WoodObject::SwitchToCut() {
  if (!data_) return;
  coverParent->gameObject()->SetActive(false);
  std::optional<std::vector<Vector3>> guideLoop;
  data_->bottomData.CreateMeshStep2(localBottomBounds_, guideLoop);
  ShowMesh(outerMesh.get(), data_->bottomData.outsideMesh.get());
  ShowMesh(innerMesh.get(), data_->bottomData.insideMesh.get());
  ShowMesh(innerInvertMesh.get(), data_->bottomData.insideMesh.get());

  if (!guideLoop || guideLoop->empty()) {
    // The product and the wood shape share no piece: nothing can be cut, and
    // a guide without a loop has no path. The piece counts as cut at once
    // and keeps showing the plain wood.
    engine::Debug::LogError("WoodObject: the product has no piece inside this wood shape; the cut is skipped", this);
    cutGuide->Hide();
    hasGuideLoop_ = false;
    cutMaxDistance_ = 0;
    isFullyCut_ = true;
    isTransitioning_ = false;
    return;
  }

  // The loop lies in the bottom box's own space; the guide takes world points.
  engine::Transform* bottomSpace = bottomArea->transform();
  for (Vector3& p : *guideLoop) p = bottomSpace->TransformPoint(p);
  cutGuide->Show(*guideLoop);
  hasGuideLoop_ = true;
  cutMaxDistance_ = cutGuide->pathLength();
  isFullyCut_ = false;
  isTransitioning_ = true;

  // The wait holds its own reference to the guide, so a guide that is destroyed ends the wait just
  // as a finished one does.
  engine::Ref<CutGuide> guide = cutGuide;
  // The plain wood stays visible while the guide is drawn; the callback then swaps in the three
  // cut meshes in one go. The handle is kept so that TearDown can stop the wait.
  cutWait_ = TarsinExtra::ObjectExtensions::BRIXWait(
      this, engine::WaitInstruction::Until([guide] { return !guide || !guide->isShowingGuide(); }), [this] {
        SetObjectActive(outerMesh.get(), true);
        SetObjectActive(innerMesh.get(), true);
        SetObjectActive(innerInvertMesh.get(), true);
        SetObjectActive(woodMesh.get(), false);
        isTransitioning_ = false;
      });
}

engine::Ray WoodObject::GetCurrentCutRay() const {
  if (hasGuideLoop_ && cutGuide) return cutGuide->GetRay(cutDistance_);
  // No path to follow: the tool waits on the middle of the wood's top.
  if (!bottomArea) return engine::Ray();
  // For the template's box, centre y 0.3 plus half height 0.3 gives 0.6, the top face when the
  // piece stands at the origin.
  const Bounds box = bottomArea->bounds();
  return engine::Ray(box.center + Vector3::up * box.extents.y, Vector3::right);
}

bool WoodObject::Cut(float dt) {
  if (isFullyCut_) return false;
  // The clamp makes the last step land exactly on the path's end: at 9.99 of 10, a step of 0.03
  // gives 10, and the cut is complete in that same frame.
  const float d = engine::Mathf::Clamp(cutDistance_ + Config().cutSpeed * dt, 0.0f, cutMaxDistance_);
  // No movement means a zero step or the end of the path. A zero step halfway leaves the cut
  // unfinished; a path of length 0 is finished on the first call.
  if (d == cutDistance_) {
    isFullyCut_ = cutDistance_ >= cutMaxDistance_;
    return false;
  }
  cutDistance_ = d;
  isFullyCut_ = d >= cutMaxDistance_;
  if (cutGuide) cutGuide->SetCut(d);
  return true;
}

void WoodObject::SwitchToPaint() {
  if (cutGuide) cutGuide->Hide();
  if (!innerMesh || !outerMesh) return;
  isTransitioning_ = true;
  engine::tweens::Kill(this);
  engine::Transform* inner = innerMesh->transform();
  engine::Transform* outer = outerMesh->transform();
  engine::Sequence sequence = engine::Sequence::Create();
  // The lift ends at 0.35 s. Slide and spin then start together and end at 0.65 and 1.55 s, and
  // the set-down ends at 1.9 s. The spin is one full turn, so the product lands facing as before,
  // at local height 0, where the template puts it.
  sequence.Append(engine::tweens::LocalMoveY(inner, kLiftHeight, kLiftTime))
      .Append(engine::tweens::LocalMoveX(outer, kWasteSlideX, kWasteSlideTime))
      .Join(engine::tweens::LocalRotate(inner, Vector3(0, 0, 360), kSpinTime, engine::RotateMode::LocalAxisAdd))
      .Append(engine::tweens::LocalMoveY(inner, 0, kSetDownTime))
      .AppendCallback([this] {
        SetObjectActive(outerMesh.get(), false);
        isTransitioning_ = false;
      });
  // Kill(this) finds the sequence by this id, both in TearDown and when the switch is started
  // again.
  sequence.SetId(this);
}

void WoodObject::BringDecal(int layerIndex, std::function<void()> onComplete) {
  // Set before anything else, because done may run at once when there is no painter and must have
  // the last word.
  isTransitioning_ = true;
  engine::Ref<WoodObject> self(this);
  // The flag is cleared before onComplete runs, so a callback that brings the next decal keeps its
  // own transition. If the workpiece is gone by then, the flag is skipped but the caller is still
  // told.
  auto done = [self, onComplete = std::move(onComplete)] {
    if (self) self->isTransitioning_ = false;
    if (onComplete) onComplete();
  };
  if (!woodPainter) {
    done();
    return;
  }
  woodPainter->NextDecal(layerIndex, std::move(done));
}

// True means the ray hit the cast area, not that any pixel changed.
bool WoodObject::Paint(int layer, const engine::Ray& ray, float radius, engine::Color color, engine::RaycastHit& hit) {
  if (!paintCastArea || !woodPainter) return false;
  if (!paintCastArea->Raycast(ray, hit, engine::Mathf::Infinity)) return false;
  woodPainter->Paint(layer, hit.point, radius, color);
  return true;
}

// The overlay joins the paint textures already in the product's block. A product without one
// leaves the look as it is.
void WoodObject::Complete() {
  if (productInput_ && productInput_->finalOverlay)
    SetTexture(innerMesh.get(), OverlayTexProperty, productInput_->finalOverlay);
}

void WoodObject::OnDestroy() {
  if (data_) data_->Destroy();
  materialBark_.reset();
}

void WoodObject::SetTexture(MeshObject* target, const char* property, engine::Texture2D* texture) {
  if (!target || !target->mr) return;
  // The scratch block is shared by all renderers, so the target's own values are loaded first.
  // Without this, setting the glossy texture would drop the paint texture set just before and
  // bring in values from another renderer.
  target->mr->GetPropertyBlock(_MPB);
  _MPB.SetTexture(property, texture);
  target->mr->SetPropertyBlock(_MPB);
}

void WoodObject::SetFloat(MeshObject* target, const char* property, float value) {
  if (!target || !target->mr) return;
  target->mr->GetPropertyBlock(_MPB);
  _MPB.SetFloat(property, value);
  target->mr->SetPropertyBlock(_MPB);
}

void WoodObject::ShowMesh(MeshObject* target, engine::Mesh* mesh) {
  if (target && target->mf) target->mf->SetMesh(mesh);
}

void WoodObject::SetObjectActive(MeshObject* target, bool active) {
  if (target) target->gameObject()->SetActive(active);
}
