#pragma once
// WoodResources: the catalogue asset "WoodResources": the wood shapes of
// normal and of special levels, and for each kind of level the bark and
// wood materials and the texture lists they cycle through. Loaded by name on
// first use and kept by the current engine's resource cache with the
// textures it names; the records never move, so pointers to them stay valid
// as long as that engine runs and its cache is not cleared.
//
// WoodMaskScriptable: one wood shape, a mask texture whose light pixels
// (grey >= 0.5) are wood, with its prepared WoodInputData made on first use.
//
// MeshObject: the scene component through which the workpiece shows a mesh:
// a renderer and its filter, no behaviour of its own.
//
// Asset fields: "woodShapes" and "specialWoodShapes" (lists of {"guid",
// "areaMask"}), "barkMat", "woodMat", "specialBarkMat", "specialWoodMat"
// (materials: {"shader", optional "color", optional "floats": {name: value}}),
// "barks", "woods", "specialBarks", "specialWoods" (lists of texture names).
// Every list must hold at least one entry: levels pick from them by wrapping
// or at random. Bark materials need "_MainTex"; wood materials need every
// property the workpiece sets ("_MainTex", "_IsInvert", "_PaintTex",
// "_GlossyTex", "_OverlayTex").

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/JsonReader.h"
#include "workpiece/WoodInputData.h"

class WoodMaskScriptable {
 public:
  static constexpr int kMaxMaskSide = 2048;

  std::string guid;
  engine::Texture2D* areaMask = nullptr;

  // Made from areaMask on first use and kept; later reads give the same
  // object. Without a mask the shape has no wood (an empty mask, after an
  // error).
  const WoodInputData& inputData();

 private:
  std::unique_ptr<WoodInputData> _inputData;
};

// "guid" (non-empty) and "areaMask": a readable texture of at most
// kMaxMaskSide a side with at least one pixel inside the wood.
void ReadAsset(engine::JsonReader& in, WoodMaskScriptable& out);

class MeshObject : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshRenderer> mr;
  engine::Ref<engine::MeshFilter> mf;
};

class WoodResources {
 public:
  static constexpr const char* AssetName = "WoodResources";

  std::vector<WoodMaskScriptable> woodShapes;
  std::vector<WoodMaskScriptable> specialWoodShapes;
  std::unique_ptr<engine::Material> barkMat;
  std::unique_ptr<engine::Material> woodMat;
  std::vector<engine::Texture2D*> barks;
  std::vector<engine::Texture2D*> woods;
  std::unique_ptr<engine::Material> specialBarkMat;
  std::unique_ptr<engine::Material> specialWoodMat;
  std::vector<engine::Texture2D*> specialBarks;
  std::vector<engine::Texture2D*> specialWoods;

  // The asset, loaded on first use; null (after an error naming the file and
  // the field) when it is missing or malformed. A failed load is tried again
  // on the next call. Every call asks the resource cache, so a cleared cache
  // or a new engine loads the asset afresh instead of handing out a freed one.
  static WoodResources* Instance();

  // A uniformly random shape of the kind's list; null when it is empty.
  WoodMaskScriptable* GetWoodShape(bool isSpecial);
  // The bark changes every third level: element playIndex / 3 (toward zero),
  // wrapped into the kind's list.
  engine::Texture2D* GetBark(int playIndex, bool isSpecial) const;
  // A new wood look every level: element playIndex, wrapped.
  engine::Texture2D* GetWood(int playIndex, bool isSpecial) const;
  // For a workpiece without a level: uniformly random; null for an empty list.
  engine::Texture2D* GetRandomBark(bool isSpecial) const;
  engine::Texture2D* GetRandomWood(bool isSpecial) const;
  engine::Material* GetBarkMaterial(bool isSpecial) const { return (isSpecial ? specialBarkMat : barkMat).get(); }
  engine::Material* GetWoodMaterial(bool isSpecial) const { return (isSpecial ? specialWoodMat : woodMat).get(); }

  std::vector<WoodMaskScriptable>& GetWoodShapes(bool isSpecial) { return isSpecial ? specialWoodShapes : woodShapes; }
  const std::vector<engine::Texture2D*>& GetBarks(bool isSpecial) const { return isSpecial ? specialBarks : barks; }
  const std::vector<engine::Texture2D*>& GetWoods(bool isSpecial) const { return isSpecial ? specialWoods : woods; }
};

void ReadAsset(engine::JsonReader& in, WoodResources& out);
