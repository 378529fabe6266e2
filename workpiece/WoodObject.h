#pragma once
// WoodObject: the wooden workpiece of one level. The level root calls it
// stage by stage and reads its flags:
//   Setup                      the carve model, cover and wood meshes, looks
//   CarveCover, UpdateCoverMesh stage Carve: rays carve discs out of the bark
//   SwitchToCut                cover hidden, waste and product meshes, guide drawn (1.5 s)
//   Cut, GetCurrentCutRay      stage Cut: the cut runs along the guide while held
//   SwitchToPaint              product lifts, waste slides out, product spins (1.9 s)
//   BringDecal, Paint          stage Paint: decals come and go, rays paint
//   Complete                   the product's final overlay
//
// Layout the code relies on (WoodObjectTemplate builds it): the boxes are
// unrotated; the cover meshes are built in coverArea's own space and shown
// under coverParent, the bottom meshes in bottomArea's own space and shown
// by mesh objects in that same space. Hit points map to the carve grid and
// the paint textures through the boxes' world extents.
//
// The workpiece owns its carve model (and so every cover and bottom mesh),
// the cover mesh objects and its copy of the bark material.

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "foundation/utils/ObjectUtils.h"
#include "workpiece/CutGuide.h"
#include "workpiece/GameConfig.h"
#include "workpiece/WoodData.h"
#include "workpiece/WoodInputData.h"
#include "workpiece/WoodResources.h"
#include "workpiece/painting/WoodPainter.h"
#include "workpiece/products/ProductInputData.h"

class WoodObject : public engine::Behaviour {
 public:
  // Shader properties set on the workpiece's renderers.
  static constexpr const char* MainTexProperty = "_MainTex";
  static constexpr const char* IsInvertProperty = "_IsInvert";
  static constexpr const char* PaintTexProperty = "_PaintTex";
  static constexpr const char* GlossyTexProperty = "_GlossyTex";
  static constexpr const char* OverlayTexProperty = "_OverlayTex";

  static constexpr float SpecialCoverHeight = 0.15f;  // y scale of the cover on special levels

  // Authored references (the object template sets them).
  engine::Ref<engine::BoxCollider> coverArea;      // the box of the carve grid
  engine::Ref<engine::BoxCollider> coverCastArea;  // what carve rays are cast against
  engine::Ref<engine::Transform> coverParent;      // parent of the cover mesh objects
  TarsinExtra::ObjectTemplate<MeshObject> coverMeshTemplate;
  engine::Ref<engine::BoxCollider> bottomArea;  // the box of the bottom grids; its world box is the paint area
  engine::Ref<MeshObject> woodMesh;             // the plain wood
  engine::Ref<MeshObject> outerMesh;            // the waste around the product
  engine::Ref<MeshObject> innerMesh;            // the product; carries the paint
  engine::Ref<MeshObject> innerInvertMesh;      // the product again, inside out ("_IsInvert" 1)
  engine::Ref<CutGuide> cutGuide;
  engine::Ref<engine::BoxCollider> paintCastArea;
  engine::Ref<WoodPainting::WoodPainter> woodPainter;

  // Where the tuning and the looks come from; null: the shipped assets
  // (GameConfig::Instance, WoodResources::Instance).
  const GameConfig* config = nullptr;
  WoodResources* resources = nullptr;

  // The scratch block every per-renderer property goes through.
  engine::MaterialPropertyBlock& MPB() { return _MPB; }

  // State.
  const WoodInputData* woodInput() const { return woodInput_; }
  ProductInputData* productInput() const { return productInput_; }
  WoodData* data() const { return data_.get(); }
  const std::unordered_map<const engine::Mesh*, engine::Ref<MeshObject>>& coverMeshes() const { return coverMeshes_; }
  engine::Material* materialBark() const { return materialBark_.get(); }
  const engine::Bounds& localCoverBounds() const { return localCoverBounds_; }
  const engine::Bounds& localBottomBounds() const { return localBottomBounds_; }
  bool isFullyCarved() const { return isFullyCarved_; }
  float cutDistance() const { return cutDistance_; }
  float cutMaxDistance() const { return cutMaxDistance_; }
  bool isFullyCut() const { return isFullyCut_; }
  // A stage transition or decal change is running: no tool may act.
  bool isTransitioning() const { return isTransitioning_; }
  // The last SwitchToCut found a product piece to cut around. Without one
  // the piece counts as fully cut at once (cut length 0).
  bool hasGuideLoop() const { return hasGuideLoop_; }

  // Once per level (again for the debug wood-shape switch, which first
  // removes what the last setup made). Both inputs must outlive the
  // workpiece's use of them: they belong to the wood shape and the product.
  void Setup(const WoodInputData& wood, ProductInputData& product);

  // Stage Carve. A ray cast against the cover cast area: false on a miss;
  // on a hit, carved tells whether cells were removed.
  bool CarveCover(const engine::Ray& ray, engine::RaycastHit& hit, bool& carved);
  // Carves a disc of GameConfig carveRadius around a world point; true when
  // cells were removed. Completion is checked after each such stroke.
  bool CarveCover(engine::Vector3 point);
  // Rebuilds the changed cover blocks and gives each new block mesh its object.
  void UpdateCoverMesh();

  void SwitchToCut();
  // Along the cut path at the distance cut so far.
  engine::Ray GetCurrentCutRay() const;
  // One frame of holding: the cut advances by GameConfig cutSpeed * dt,
  // within the path. True when it moved.
  bool Cut(float dt);

  void SwitchToPaint();
  // Hands over to the decal of layerIndex (-1: the last one leaves); the
  // workpiece is transitioning until onComplete (may be empty).
  void BringDecal(int layerIndex, std::function<void()> onComplete);
  // A ray cast against the paint cast area; a hit paints there.
  bool Paint(int layer, const engine::Ray& ray, float radius, engine::Color color, engine::RaycastHit& hit);
  void Complete();

  // The set-up steps Setup runs, in this order.
  void SetupWoodVisual();
  void SetupForCarve();
  void SetupForCut();
  void SetupForPaint();
  MeshObject* CreateNewCoverMesh(engine::Mesh* mesh);

  void OnDestroy() override;

 private:
  const GameConfig& Config() const;
  WoodResources* Resources() const;
  // What an earlier Setup made: cover objects, carve model, bark material,
  // running transitions and the cut's progress.
  void TearDown();
  void SetTexture(MeshObject* target, const char* property, engine::Texture2D* texture);
  void SetFloat(MeshObject* target, const char* property, float value);
  void ShowMesh(MeshObject* target, engine::Mesh* mesh);
  static void SetObjectActive(MeshObject* target, bool active);
  // The authored references the set-up needs, with the names of any missing.
  bool CheckTemplate() const;

  struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };

  engine::MaterialPropertyBlock _MPB;
  const WoodInputData* woodInput_ = nullptr;
  ProductInputData* productInput_ = nullptr;
  std::unique_ptr<WoodData> data_;
  std::unordered_map<const engine::Mesh*, engine::Ref<MeshObject>> coverMeshes_;
  std::unique_ptr<engine::Material> materialBark_;
  engine::Bounds localCoverBounds_;
  engine::Bounds localBottomBounds_;
  bool isFullyCarved_ = false;
  float cutDistance_ = 0;
  float cutMaxDistance_ = 0;
  bool isFullyCut_ = false;
  bool isTransitioning_ = false;
  bool hasGuideLoop_ = false;
  engine::RoutineHandle cutWait_;
  // Where the product and the waste rest before the switch to Paint moves
  // them; a second Setup puts them back.
  std::optional<Pose> innerRest_;
  std::optional<Pose> outerRest_;
};
