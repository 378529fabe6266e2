// The workpiece through its stages: set-up looks, carving at ray hits,
// completion, the switch to Cut with its guide and meshes, the cut itself,
// the switch to Paint, decals and painting, completion and teardown.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"
#include "tests/workpiece/GridFixtures.h"
#include "workpiece/LevelRootSub.h"
#include "workpiece/WoodObject.h"
#include "workpiece/WoodObjectTemplate.h"
#include "workpiece/WorkpieceShaders.h"
#include "workpiece/products/ProductScriptable.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Ray;
using engine::Texture2D;
using engine::Vector3;

// The carved share is measured against the cells of the whole cover, including those outside the
// wood's shape.
constexpr int kCells = WoodData::CoverResolution * WoodData::CoverResolution;
// The template's cover spans x and z from -3 to 3 above a wood 0.6 high.
constexpr float kHalf = WoodObjectTemplate::Side * 0.5f;
constexpr float kWoodTop = WoodObjectTemplate::WoodHeight;

std::unique_ptr<Texture2D> Picture(int width, int height, const std::function<float(int, int)>& alpha,
                                   const std::string& name) {
  // The colour stays white and only alpha varies, so the masks made here carry their shape in
  // alpha alone.
  auto texture = std::make_unique<Texture2D>(width, height);
  texture->SetName(name);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture->SetPixel(x, y, engine::Color(1, 1, 1, alpha(x, y)));
  texture->Apply();
  return texture;
}

// The world point above grid cell (x, y) of the cover.
Vector3 CellPoint(float x, float y) {
  // Cell 256 maps to 0, the middle of the piece, and cell 128 to -3 + 6 * 128 / 512 = -1.5.
  return Vector3(-kHalf + WoodObjectTemplate::Side * x / 512.0f, kWoodTop,
                 -kHalf + WoodObjectTemplate::Side * y / 512.0f);
}

// The ray starts well above the piece and falls straight down, so x and z alone decide what it
// hits.
Ray Down(float x, float z) { return Ray(Vector3(x, 10, z), Vector3(0, -1, 0)); }

bool IsCarved(const WoodData& data, int x, int y) {
  // The cover is split into blocks of 64 x 64 cells, indexed by column and then row, and a block
  // wants coordinates relative to its own start. Cell x = 288 is in column 288 / 64 = 4.
  const auto& block = data.coverSpatials[static_cast<std::size_t>(x / 64)][static_cast<std::size_t>(y / 64)];
  return block.carved(x - block.startX, y - block.startY);
}

int CarvedTotal(const WoodData& data) {
  int total = 0;
  for (const auto& column : data.coverSpatials)
    for (const WoodData::CoverSpatial& block : column) total += block.carvedCount;
  // This adds up the blocks' own counters instead of rereading the cells, so comparing the total
  // with an expected number also checks that carving keeps the counters right. Cells that started
  // out carved are included.
  return total;
}

Texture2D* BlockTexture(MeshObject* object, const char* property) {
  // Reads the renderer's own override, not the shared material's value. A property that was not
  // set gives null, which the overlay test relies on.
  engine::MaterialPropertyBlock block;
  object->mr->GetPropertyBlock(block);
  return block.GetTexture(property);
}

class WoodObjectTest : public testsupport::EngineTest {
 protected:
  WoodObjectTest() {
    // With 64 pixels a side, world x = 0 falls on pixel 32, the one the painting test reads as the
    // centre.
    config.paintTextureSize = 64;
    // The order matters, because the looks below pick these textures by index: 0 and 1 are barks,
    // 2 to 4 woods, 5 and 6 the special pair.
    for (const char* name : {"bark_0", "bark_1", "wood_0", "wood_1", "wood_2", "special_bark", "special_wood"})
      textures.push_back(Picture(4, 4, [](int, int) { return 1.0f; }, name));
    looks.barkMat = std::make_unique<engine::Material>("Standard/Lit");
    looks.woodMat = std::make_unique<engine::Material>(WorkpieceShaders::Wood());
    looks.specialBarkMat = std::make_unique<engine::Material>("Standard/Lit");
    looks.specialWoodMat = std::make_unique<engine::Material>(WorkpieceShaders::Wood());
    looks.barks = {textures[0].get(), textures[1].get()};
    looks.woods = {textures[2].get(), textures[3].get(), textures[4].get()};
    looks.specialBarks = {textures[5].get()};
    looks.specialWoods = {textures[6].get()};
    // A square product in the middle half of the piece: cells 128 to 383.
    product.guid = "square";
    // Pixels 2 to 5 of 8 are set. One mask pixel spans 512 / 8 = 64 cells, so the area starts at
    // cell 2 * 64 = 128 and ends at 5 * 64 + 63 = 383.
    productMasks.push_back(Picture(8, 8, [](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 6 ? 1.0f : 0.0f; },
                                   "square_area"));
    productMasks.push_back(Picture(8, 8, [](int, int) { return 1.0f; }, "square_decal_0"));
    productMasks.push_back(Picture(8, 8, [](int, int) { return 1.0f; }, "square_overlay"));
    // The product holds plain pointers, and productMasks owns the textures behind them.
    product.areaMask = productMasks[0].get();
    product.decalMasks = {productMasks[1].get()};
  }

  WoodObject* Build(engine::Transform* parent = nullptr) {
    WoodObject* built = WoodObjectTemplate::Build(parent);
    // Both are handed over before Setup runs. The piece refers to the fixture's config rather than
    // a copy, so tests adjust config first and build afterwards.
    built->config = &config;
    built->resources = &looks;
    return built;
  }

  WoodObject* BuildAndSetup(engine::Transform* parent = nullptr) {
    WoodObject* built = Build(parent);
    built->Setup(solidWood, product.inputData());
    return built;
  }

  // Through the guide's drawing, into stage Cut proper.
  void SwitchToCutAndWait(WoodObject* wood) {
    wood->SwitchToCut();
    // The guide is still drawing after 1.4 seconds and done after 1.6, as the test of the switch
    // checks. A failed ASSERT below leaves only this helper, and the calling test carries on.
    RunFor(1.6f);
    ASSERT_FALSE(wood->isTransitioning());
  }

  // Seconds become whole frames at 60 a second, rounded up so that the time is not cut short: 0.37
  // s is 22.2 frames and runs 23. Several calls in a row can therefore run a little longer than
  // their sum.
  void RunFor(float seconds) { Run(static_cast<int>(std::ceil(seconds * 60.0f))); }

  GameConfig config;
  WoodResources looks;
  std::vector<std::unique_ptr<Texture2D>> textures;
  std::vector<std::unique_ptr<Texture2D>> productMasks;
  ProductScriptable product;
  WoodInputData solidWood = workpiecetest::SolidWood();
};

TEST_F(WoodObjectTest, SetupShowsTheBarkOverThePlainWood) {
  WoodObject* wood = BuildAndSetup();
  ASSERT_NE(wood->data(), nullptr);
  // An uncarved block is one region: one cover object per block.
  EXPECT_EQ(wood->coverMeshes().size(), 64u);
  EXPECT_EQ(wood->coverParent->childCount(), 64);
  EXPECT_NE(wood->coverParent->Find("cover-spatial_3-5_0"), nullptr);
  for (const auto& [mesh, object] : wood->coverMeshes()) {
    ASSERT_TRUE(object);
    // The map is keyed by the block's mesh, and the object found under it must show that same
    // mesh.
    EXPECT_EQ(object->mf->mesh(), mesh);
    EXPECT_EQ(object->mr->sharedMaterial(), wood->materialBark());
  }
  // The workpiece's own bark copy, with one of the barks.
  ASSERT_NE(wood->materialBark(), nullptr);
  // The bark texture is set on a private copy, so one workpiece's look does not leak into the
  // shared asset. The copy belongs to the piece and is freed with it.
  EXPECT_NE(wood->materialBark(), looks.barkMat.get());
  Texture2D* bark = wood->materialBark()->GetTexture("_MainTex");
  // No level root stands above this piece, so there is no play index to settle the bark and either
  // one is right.
  EXPECT_TRUE(bark == looks.barks[0] || bark == looks.barks[1]);

  EXPECT_TRUE(wood->woodMesh->gameObject()->activeSelf());
  for (MeshObject* hidden : {wood->outerMesh.get(), wood->innerMesh.get(), wood->innerInvertMesh.get()})
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_EQ(wood->woodMesh->mf->mesh(), wood->data()->bottomData.woodMesh.get());
  EXPECT_GT(wood->woodMesh->mf->mesh()->vertexCount(), 0);
  EXPECT_FALSE(wood->cutGuide->gameObject()->activeSelf());

  Texture2D* woodLook = BlockTexture(wood->woodMesh.get(), "_MainTex");
  EXPECT_NE(std::find(looks.woods.begin(), looks.woods.end(), woodLook), looks.woods.end());
  for (MeshObject* m :
       {wood->woodMesh.get(), wood->innerMesh.get(), wood->innerInvertMesh.get(), wood->outerMesh.get()}) {
    // Unlike the bark, the wood material is shared and not copied. The chosen texture sits in a
    // property block on each renderer, and the four must agree so that the look does not jump when
    // the pieces replace the plain wood.
    EXPECT_EQ(m->mr->sharedMaterial(), looks.woodMat.get());
    EXPECT_EQ(BlockTexture(m, "_MainTex"), woodLook);
  }
  engine::MaterialPropertyBlock invert;
  wood->innerInvertMesh->mr->GetPropertyBlock(invert);
  // The inverted twin has the same material as the inner mesh, so this float is what sets its
  // rendering apart.
  EXPECT_FLOAT_EQ(invert.GetFloat("_IsInvert"), 1);
  // The product carries the painter's textures.
  EXPECT_EQ(BlockTexture(wood->innerMesh.get(), "_PaintTex"), wood->woodPainter->totalPaints());
  EXPECT_EQ(BlockTexture(wood->innerMesh.get(), "_GlossyTex"), wood->woodPainter->glossyPaints());
  EXPECT_EQ(wood->woodPainter->totalPaints()->width(), 64);
}

TEST_F(WoodObjectTest, LevelRootPicksLooksByPlayIndexAndKind) {
  struct Case {
    int playIndex;
    bool special;
    Texture2D* bark;
    Texture2D* woodLook;
    engine::Material* material;
    float coverScaleY;
  };
  // Index 4 gives bark 4 / 3 = 1 and wood 4 % 3 = 1. Index 6 gives bark 6 / 3 = 2, which wraps to
  // 0 with two barks, and wood 6 % 3 = 0. A special level takes its looks from the special lists
  // and has its cover flattened to 0.15 of the height.
  const std::vector<Case> cases{
      {0, false, looks.barks[0], looks.woods[0], looks.woodMat.get(), 1},
      // The bark changes every third level, the wood every level; both wrap.
      {4, false, looks.barks[1], looks.woods[1], looks.woodMat.get(), 1},
      {6, false, looks.barks[0], looks.woods[0], looks.woodMat.get(), 1},
      {2, true, looks.specialBarks[0], looks.specialWoods[0], looks.specialWoodMat.get(), 0.15f},
  };
  for (const Case& c : cases) {
    GameObject* level = GameObject::Create("Level");
    // The level root has to be in place above the piece before Setup, which is when the looks are
    // picked.
    auto* root = level->AddComponent<LevelRootBase>();
    root->playIndex = c.playIndex;
    root->isSpecial = c.special;
    WoodObject* wood = BuildAndSetup(level->transform());
    const std::string label = "level " + std::to_string(c.playIndex) + (c.special ? " special" : "");
    EXPECT_EQ(wood->materialBark()->GetTexture("_MainTex"), c.bark) << label;
    EXPECT_EQ(BlockTexture(wood->innerMesh.get(), "_MainTex"), c.woodLook) << label;
    EXPECT_EQ(wood->innerMesh->mr->sharedMaterial(), c.material) << label;
    EXPECT_FLOAT_EQ(wood->coverParent->localScale().y, c.coverScaleY) << label;
    engine::DestroyImmediate(level);
  }
}

TEST_F(WoodObjectTest, CarvesADiscAroundTheRayHit) {
  struct Case {
    const char* name;
    float carveRadius;
    float x, z;          // world hit
    int cx, cy, radius;  // the disc in cells
  };
  // The cover is 6 units wide and 512 cells across, so a radius of 0.75 is 0.75 / 6 * 512 = 64
  // cells. A hit at x = -1.5 is (-1.5 + 3) / 6 * 512 = cell 128, and z = 1.5 is cell 384.
  const std::vector<Case> cases{
      {"centre", 0.75f, 0, 0, 256, 256, 64},
      {"upper left quarter", 0.75f, -1.5f, 1.5f, 128, 384, 64},
      {"smaller tool", 0.375f, 1.5f, -1.5f, 384, 128, 32},
  };
  for (const Case& c : cases) {
    config.carveRadius = c.carveRadius;
    WoodObject* wood = BuildAndSetup();
    engine::RaycastHit hit;
    bool carved = false;
    ASSERT_TRUE(wood->CarveCover(Down(c.x, c.z), hit, carved)) << c.name;
    EXPECT_TRUE(carved) << c.name;
    // The ray stops at the top of the cover, not at the wood beneath it.
    EXPECT_NEAR(hit.point.y, kWoodTop + WoodObjectTemplate::CoverHeight, 1e-5f) << c.name;
    const WoodData& data = *wood->data();
    EXPECT_TRUE(IsCarved(data, c.cx, c.cy)) << c.name;
    // The rim is carved, the cell beyond it is not.
    EXPECT_TRUE(IsCarved(data, c.cx + c.radius, c.cy)) << c.name;
    EXPECT_FALSE(IsCarved(data, c.cx + c.radius + 1, c.cy)) << c.name;
    EXPECT_TRUE(IsCarved(data, c.cx, c.cy - c.radius)) << c.name;
    EXPECT_FALSE(IsCarved(data, c.cx, c.cy - c.radius - 1)) << c.name;
    // The next case builds its piece in the same place, so this one has to go first.
    engine::DestroyImmediate(wood->gameObject());
  }
}

TEST_F(WoodObjectTest, MissesAndRepeatsChangeNothing) {
  WoodObject* wood = BuildAndSetup();
  engine::RaycastHit hit;
  // Starting from true shows that a miss writes the flag and does not just leave it alone.
  bool carved = true;
  // x = 20 is far outside the piece, which ends at 3.
  EXPECT_FALSE(wood->CarveCover(Down(20, 0), hit, carved));
  EXPECT_FALSE(carved);
  EXPECT_EQ(CarvedTotal(*wood->data()), 0);

  ASSERT_TRUE(wood->CarveCover(Down(0, 0), hit, carved));
  ASSERT_TRUE(carved);
  // Rebuilding the meshes clears the dirty flags of the first stroke. Without it, the loop at the
  // end could not tell whether the second stroke had marked a block again.
  wood->UpdateCoverMesh();
  const int after = CarvedTotal(*wood->data());
  // The return value says that the ray hit the cover, and the flag says that cells were newly
  // carved. A stroke over bare ground gives true and false.
  EXPECT_TRUE(wood->CarveCover(Down(0, 0), hit, carved));
  EXPECT_FALSE(carved);
  EXPECT_EQ(CarvedTotal(*wood->data()), after);
  for (const auto& column : wood->data()->coverSpatials)
    for (const WoodData::CoverSpatial& block : column) EXPECT_FALSE(block.dirty);
}

TEST_F(WoodObjectTest, CoverObjectsFollowTheBlockMeshes) {
  config.carveRadius = WoodObjectTemplate::Side * 8 / 512.0f;  // 8 cells
  WoodObject* wood = BuildAndSetup();
  // Block [4, 4] covers cells 256 to 319 both ways, so the stroke at 288 with a radius of 8 stays
  // inside it.
  const WoodData::CoverSpatial& holed = wood->data()->coverSpatials[4][4];
  // The plain pointer is used again after the update, so the block must refill its first mesh in
  // place. A new mesh would also leave the object's entry under a stale key.
  const engine::Mesh* holedMesh = holed.meshes()[0].get();
  const int before = holedMesh->vertexCount();
  // A hole in the middle of block [4, 4]: still one region, with more walls.
  ASSERT_TRUE(wood->CarveCover(CellPoint(288, 288)));
  wood->UpdateCoverMesh();
  EXPECT_EQ(holed.meshes().size(), 1u);
  EXPECT_GT(holedMesh->vertexCount(), before);
  EXPECT_EQ(wood->coverMeshes().size(), 64u);

  // A stripe down the whole of block [1, 1] splits it in two: one more object.
  for (int y = 56; y <= 136; y += 4) wood->CarveCover(CellPoint(96, static_cast<float>(y)));
  // The strokes carve cells 88 to 104 across and 48 to 144 along, while the block runs from 64 to
  // 127. Its full length is therefore cut, leaving strips on both sides. The blocks before and
  // after it are only notched and stay in one region, which is why exactly one object is added.
  wood->UpdateCoverMesh();
  EXPECT_EQ(wood->data()->coverSpatials[1][1].meshes().size(), 2u);
  EXPECT_EQ(wood->coverMeshes().size(), 65u);
  EXPECT_EQ(wood->coverParent->childCount(), 65);
}

TEST_F(WoodObjectTest, CompletionTriggersAtTheRatio) {
  // One stroke in the middle carves the lattice cells of a disc of 64 cells.
  int disc = 0;
  // The same inclusive rule as in carving: a cell at exactly 64 from the centre belongs to the
  // disc.
  for (int dx = -64; dx <= 64; ++dx)
    for (int dy = -64; dy <= 64; ++dy) disc += dx * dx + dy * dy <= 64 * 64 ? 1 : 0;
  struct Case {
    float ratio;
    bool complete;
  };
  // The two ratios lie half a cell below and above the disc's share, so a disc that is one cell
  // off would flip a result. The cell count is a power of two, so the divisions lose nothing to
  // float rounding.
  const std::vector<Case> cases{
      {(static_cast<float>(disc) - 0.5f) / kCells, true},
      {(static_cast<float>(disc) + 0.5f) / kCells, false},
  };
  for (const Case& c : cases) {
    // The ratio must be set before the piece is built, and each case starts with a fresh, uncarved
    // cover.
    config.carveCompleteRatio = c.ratio;
    WoodObject* wood = BuildAndSetup();
    EXPECT_FALSE(wood->isFullyCarved());
    ASSERT_TRUE(wood->CarveCover(Vector3(0, 1, 0)));
    EXPECT_EQ(CarvedTotal(*wood->data()), disc);
    EXPECT_EQ(wood->isFullyCarved(), c.complete) << c.ratio;
    engine::DestroyImmediate(wood->gameObject());
  }
}

TEST_F(WoodObjectTest, SweepsCarveARoundShapeToTheDefaultRatio) {
  // A round wood shape: the cells outside it start carved and count.
  const WoodInputData round = workpiecetest::WoodFromMask([] {
    // The circle is centred at 15.5, between the two middle pixels, with a radius of 14 out of 16.
    // The corners of the mask therefore stay empty.
    Support::BoolGrid mask(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) mask.Set(x, y, (x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) < 14 * 14);
    return mask;
  }());
  WoodObject* wood = Build();
  wood->Setup(round, product.inputData());
  EXPECT_GT(CarvedTotal(*wood->data()), 0);
  bool completedBeforeTheEnd = false;
  // Steps of 0.5 are exact in float, so both ends are reached: 13 x 13 strokes. Rays over empty
  // corners may do nothing, so their results are not checked.
  for (float x = -kHalf; x <= kHalf; x += 0.5f) {
    for (float z = -kHalf; z <= kHalf; z += 0.5f) {
      engine::RaycastHit hit;
      bool carved = false;
      wood->CarveCover(Down(x, z), hit, carved);
      // While x is below 0, at least half of the rows are still to come, and completion there
      // would be far too early.
      if (wood->isFullyCarved() && x < 0) completedBeforeTheEnd = true;
    }
  }
  EXPECT_FALSE(completedBeforeTheEnd);
  EXPECT_TRUE(wood->isFullyCarved());
  EXPECT_GE(static_cast<float>(CarvedTotal(*wood->data())) / kCells, 0.99f);
}

TEST_F(WoodObjectTest, SwitchToCutBuildsTheGuideAndTheTwoPieces) {
  WoodObject* wood = BuildAndSetup();
  wood->SwitchToCut();
  // The cover disappears at once, while the change from plain wood to the two pieces waits for the
  // guide.
  EXPECT_FALSE(wood->coverParent->gameObject()->activeSelf());
  EXPECT_TRUE(wood->isTransitioning());
  EXPECT_TRUE(wood->hasGuideLoop());
  EXPECT_FALSE(wood->isFullyCut());

  const WoodData::BottomData& bottom = wood->data()->bottomData;
  ASSERT_NE(bottom.outsideMesh, nullptr);
  ASSERT_NE(bottom.insideMesh, nullptr);
  EXPECT_GT(bottom.outsideMesh->vertexCount(), 0);
  EXPECT_GT(bottom.insideMesh->vertexCount(), 0);
  EXPECT_EQ(wood->outerMesh->mf->mesh(), bottom.outsideMesh.get());
  EXPECT_EQ(wood->innerMesh->mf->mesh(), bottom.insideMesh.get());
  // The inner piece and its inverted twin share one mesh, so the two cannot drift apart in shape.
  EXPECT_EQ(wood->innerInvertMesh->mf->mesh(), bottom.insideMesh.get());

  // The guide runs around the product square (cells 128 to 383) on the
  // wood's top: 4 corners, closed.
  const float lo = -kHalf + WoodObjectTemplate::Side * 128 / 512.0f;
  // The guide runs through the points of the outermost cells, so the far side is at cell 383 and
  // not 384. One side is 255 * 6 / 512, about 2.99 units, and the whole loop about 11.95.
  const float hi = -kHalf + WoodObjectTemplate::Side * 383 / 512.0f;
  ASSERT_TRUE(wood->cutGuide->gameObject()->activeSelf());
  const TarsinExtra::ProcessedPathGroup* path = wood->cutGuide->path();
  ASSERT_NE(path, nullptr);
  // The fifth point repeats the first to close the loop.
  ASSERT_EQ(path->points().size(), 5u);
  for (const auto& point : path->points()) {
    EXPECT_FLOAT_EQ(point.pos.y, kWoodTop);
    EXPECT_TRUE(point.pos.x == lo || point.pos.x == hi) << point.pos.x;
    EXPECT_TRUE(point.pos.z == lo || point.pos.z == hi) << point.pos.z;
  }
  EXPECT_FLOAT_EQ(wood->cutMaxDistance(), 4 * (hi - lo));
  // Nothing is cut yet, so the tool's ray sits at distance 0, the first point of the path.
  EXPECT_EQ(wood->GetCurrentCutRay().origin, path->points()[0].pos);

  // The plain wood stays until the guide has drawn itself.
  RunFor(1.4f);
  // Both meshes exist from the start of the switch, but the plain wood is still the one shown.
  EXPECT_TRUE(wood->isTransitioning());
  EXPECT_TRUE(wood->woodMesh->gameObject()->activeSelf());
  RunFor(0.2f);
  EXPECT_FALSE(wood->isTransitioning());
  EXPECT_FALSE(wood->woodMesh->gameObject()->activeSelf());
  for (MeshObject* shown : {wood->outerMesh.get(), wood->innerMesh.get(), wood->innerInvertMesh.get()})
    EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
}

TEST_F(WoodObjectTest, TheGuideLiesOnThePieceWhereverItStands) {
  GameObject* table = GameObject::Create("Table");
  table->transform()->SetPosition({10, 1, -4});
  WoodObject* wood = BuildAndSetup(table->transform());
  // Carving maps through the moved cover.
  ASSERT_TRUE(wood->CarveCover(Vector3(10, 2, -4)));
  // The point (10, 2, -4) lies at x = 0, z = 0 as seen from the table, which is the middle cell.
  // Using world coordinates directly would miss the cover altogether.
  EXPECT_TRUE(IsCarved(*wood->data(), 256, 256));

  wood->SwitchToCut();
  const float lo = -kHalf + WoodObjectTemplate::Side * 128 / 512.0f;
  const float hi = -kHalf + WoodObjectTemplate::Side * 383 / 512.0f;
  for (const auto& point : wood->cutGuide->path()->points()) {
    // The path is in world space, so the table's offset is part of each coordinate, its height
    // included.
    EXPECT_FLOAT_EQ(point.pos.y, 1 + kWoodTop);
    EXPECT_TRUE(point.pos.x == 10 + lo || point.pos.x == 10 + hi) << point.pos.x;
    EXPECT_TRUE(point.pos.z == -4 + lo || point.pos.z == -4 + hi) << point.pos.z;
  }
}

TEST_F(WoodObjectTest, CutAdvancesByCutSpeedAndEndsAtTheLoopLength) {
  WoodObject* wood = BuildAndSetup();
  SwitchToCutAndWait(wood);
  const float end = wood->cutMaxDistance();
  // The first step covers 1.5 units and must not run into the end of the loop.
  ASSERT_GT(end, 3);
  struct Step {
    float dt;
    bool moved;
    float distance;
    bool fullyCut;
  };
  // The steps build on one another: 0.5 s gives 1.5, then -0.25 s takes back 0.75. A further -1 s
  // would lead to -2.25 and stops at 0. That still counts as moved because the distance changed,
  // while the same step again changes nothing and returns false. The last two rows show the same
  // at the far end.
  const std::vector<Step> steps{
      {0, false, 0, false},
      {0.5f, true, 1.5f, false},   // 3 units a second
      {-0.25f, true, 0.75f, false},
      {-1, true, 0, false},        // never before the start
      {-1, false, 0, false},
      {100, true, end, true},      // never past the end
      {0.1f, false, end, true},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    EXPECT_EQ(wood->Cut(s.dt), s.moved) << "step " << i;
    EXPECT_FLOAT_EQ(wood->cutDistance(), s.distance) << "step " << i;
    EXPECT_EQ(wood->isFullyCut(), s.fullyCut) << "step " << i;
  }
  // The tool's ray is back at the start of the closed loop.
  EXPECT_EQ(wood->GetCurrentCutRay().origin, wood->cutGuide->path()->points()[0].pos);
  // Once the loop is finished, the cut line is fully opaque at its first key.
  EXPECT_FLOAT_EQ(wood->cutGuide->lrCut->colorGradient().alphaKeys()[0].alpha, 1);
}

TEST_F(WoodObjectTest, CutRayFollowsTheGuide) {
  WoodObject* wood = BuildAndSetup();
  SwitchToCutAndWait(wood);
  const Ray start = wood->GetCurrentCutRay();
  const auto& corners = wood->cutGuide->path()->points();
  EXPECT_EQ(start.origin, corners[0].pos);
  EXPECT_EQ(start.direction, corners[0].dir);
  wood->Cut(0.5f);
  const Ray ray = wood->GetCurrentCutRay();
  // 1.5 along the first side of the square (about halfway); the tool
  // already turns toward the next side, as far as it has come.
  EXPECT_EQ(ray.origin, start.origin + corners[0].dir * 1.5f);
  // deltaDist of corner 1 is the length of the side leading up to it, about 2.99, so the ratio
  // here is about 0.5.
  const float ratio = 1.5f / corners[1].deltaDist;
  // Blending two directions at a right angle gives a vector shorter than 1, about 0.71 halfway, so
  // it has to be normalized again.
  EXPECT_EQ(ray.direction, Vector3::Lerp(corners[0].dir, corners[1].dir, ratio).Normalized());
}

TEST_F(WoodObjectTest, AProductOutsideTheWoodSkipsTheCutWithAnError) {
  // Wood on the left half only, the product on the right half.
  const WoodInputData leftHalf = workpiecetest::WoodFromMask(workpiecetest::MaskGrid({"#."}));
  // The area covers pixels 4 to 7 of 8, which is exactly the half without wood, so the two shapes
  // share no cell.
  std::unique_ptr<Texture2D> rightArea =
      Picture(8, 8, [](int x, int) { return x >= 4 ? 1.0f : 0.0f; }, "right_area");
  ProductScriptable right;
  right.guid = "right";
  right.areaMask = rightArea.get();
  WoodObject* wood = Build();
  wood->Setup(leftHalf, right.inputData());
  wood->SwitchToCut();

  EXPECT_TRUE(log.Contains(LogLevel::Error, "no piece inside this wood shape"));
  EXPECT_FALSE(wood->hasGuideLoop());
  // Without a guide the piece counts as fully cut at a length of 0. A caller waiting for the cut
  // to finish is thus not held up.
  EXPECT_TRUE(wood->isFullyCut());
  EXPECT_FLOAT_EQ(wood->cutMaxDistance(), 0);
  EXPECT_FALSE(wood->isTransitioning());
  EXPECT_FALSE(wood->cutGuide->gameObject()->activeSelf());
  // There are no two pieces to show, so the plain wood stays visible.
  EXPECT_TRUE(wood->woodMesh->gameObject()->activeSelf());
  EXPECT_FALSE(wood->Cut(1));
  // The cut tool waits on the middle of the wood's top.
  const Ray ray = wood->GetCurrentCutRay();
  EXPECT_EQ(ray.origin, Vector3(0, kWoodTop, 0));
  EXPECT_EQ(ray.direction, Vector3(1, 0, 0));
  // Time passes to show that no delayed swap or guide animation had been started.
  RunFor(2);
  EXPECT_FALSE(wood->isTransitioning());
}

TEST_F(WoodObjectTest, SwitchToPaintLiftsSpinsAndSetsDown) {
  WoodObject* wood = BuildAndSetup();
  SwitchToCutAndWait(wood);
  // 100 seconds is far more than the loop needs, so the cut stops at its end.
  wood->Cut(100);
  wood->SwitchToPaint();
  EXPECT_TRUE(wood->isTransitioning());
  EXPECT_FALSE(wood->cutGuide->gameObject()->activeSelf());
  engine::Transform* inner = wood->innerMesh->transform();
  engine::Transform* outer = wood->outerMesh->transform();
  RunFor(0.37f);
  // The inner piece is near the top of its lift of 2 units. The tolerance leaves room for a tween
  // that is not sampled at exactly this moment.
  EXPECT_NEAR(inner->localPosition().y, 2, 0.05f);
  // The calls run 23 and 20 frames, so this is about 0.72 s into the switch, with the outer piece
  // now 8 units to the side.
  RunFor(0.32f);
  EXPECT_NEAR(outer->localPosition().x, 8, 0.05f);
  RunFor(1.15f);  // 1.84 s
  EXPECT_TRUE(wood->isTransitioning());
  EXPECT_TRUE(wood->outerMesh->gameObject()->activeSelf());
  RunFor(0.1f);  // 1.94 s
  EXPECT_FALSE(wood->isTransitioning());
  // The outer piece is hidden only when the switch ends. Just before, it was still active.
  EXPECT_FALSE(wood->outerMesh->gameObject()->activeSelf());
  EXPECT_NEAR(inner->localPosition().y, 0, 1e-4f);
  // A whole turn about z: back where it started.
  EXPECT_LT(engine::Quaternion::Angle(inner->localRotation(), engine::Quaternion::identity), 0.1f);
}

TEST_F(WoodObjectTest, DecalsHoldTheTransitionUntilTheyHaveArrived) {
  WoodObject* wood = BuildAndSetup();
  int calls = 0;
  // It starts as true, so the check below passes only if the callback itself saw the transition
  // over.
  bool transitioningAtCall = true;
  wood->BringDecal(0, [&] {
    ++calls;
    transitioningAtCall = wood->isTransitioning();
  });
  EXPECT_TRUE(wood->isTransitioning());
  // RunUntil gives up after 300 frames, so a decal that does not arrive fails the test instead of
  // hanging it.
  ASSERT_TRUE(driver().RunUntil([&] { return calls > 0; }, 300));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(transitioningAtCall);
  EXPECT_NE(wood->woodPainter->currentDecal(), nullptr);

  // Without a callback, -1 lets the decal leave.
  wood->BringDecal(-1, {});
  ASSERT_TRUE(driver().RunUntil([&] { return !wood->isTransitioning(); }, 300));
  EXPECT_EQ(wood->woodPainter->currentDecal(), nullptr);
}

TEST_F(WoodObjectTest, PaintsWhereTheRayHitsThePiece) {
  WoodObject* wood = BuildAndSetup();
  engine::RaycastHit hit;
  EXPECT_FALSE(wood->Paint(0, Down(20, 0), 0.75f, engine::Color(1, 0, 0, 1), hit));
  ASSERT_TRUE(wood->Paint(0, Down(0, 0), 0.75f, engine::Color(1, 0, 0, 1), hit));
  // The cover has not been removed here, yet the hit is at the wood's top. Painting looks for the
  // piece itself and passes through the cover, unlike carving.
  EXPECT_NEAR(hit.point.y, kWoodTop, 1e-5f);
  const engine::Color centre = wood->woodPainter->totalPaints()->GetPixel(32, 32);
  EXPECT_GT(centre.a, 0.5f);
  EXPECT_NEAR(centre.r, 1, 0.01f);
  EXPECT_NEAR(centre.g, 0, 0.01f);
  // Pixel (2, 2) is near a corner, well outside a stroke of radius 0.75 around the middle, and
  // keeps its clear background.
  EXPECT_FLOAT_EQ(wood->woodPainter->totalPaints()->GetPixel(2, 2).a, 0);
}

TEST_F(WoodObjectTest, CompletionLaysTheFinalOverlay) {
  WoodObject* plain = BuildAndSetup();
  plain->Complete();
  // The product has no overlay yet, and completing it leaves the property unset.
  EXPECT_EQ(BlockTexture(plain->innerMesh.get(), "_OverlayTex"), nullptr);

  // The input data was already prepared for the first piece. It is dropped here so that the second
  // piece gets data that includes the overlay.
  product.DestroyData();
  product.overlayTexture = productMasks[2].get();
  WoodObject* overlaid = BuildAndSetup();
  overlaid->Complete();
  EXPECT_EQ(BlockTexture(overlaid->innerMesh.get(), "_OverlayTex"), productMasks[2].get());
}

TEST_F(WoodObjectTest, DestroyFreesEveryMeshAndTheBarkCopy) {
  WoodObject* wood = BuildAndSetup();
  // The inside mesh is built by this switch, so it has to come before the handle below is taken.
  wood->SwitchToCut();
  engine::Ref<engine::Mesh> cover(wood->data()->coverSpatials[2][3].meshes()[0].get());
  engine::Ref<engine::Mesh> plainWood(wood->data()->bottomData.woodMesh.get());
  engine::Ref<engine::Mesh> inside(wood->data()->bottomData.insideMesh.get());
  engine::Ref<engine::Material> bark(wood->materialBark());
  // The handles must be live at this point, or the checks after the destruction would pass without
  // proving anything.
  ASSERT_TRUE(cover && plainWood && inside && bark);
  engine::DestroyImmediate(wood->gameObject());
  EXPECT_FALSE(cover);
  EXPECT_FALSE(plainWood);
  EXPECT_FALSE(inside);
  EXPECT_FALSE(bark);
  RunFor(2);  // the guide's wait and tween die with the piece
}

TEST_F(WoodObjectTest, ASecondSetupStartsOverCleanly) {
  WoodObject* wood = BuildAndSetup();
  wood->CarveCover(Vector3(0, 1, 0));
  wood->UpdateCoverMesh();
  SwitchToCutAndWait(wood);
  wood->Cut(1);
  wood->SwitchToPaint();
  // The switch takes between 1.8 and 2 seconds, so at this point its tweens are still moving the
  // pieces.
  RunFor(1.0f);  // in the middle of the switch
  engine::Ref<engine::Mesh> oldCover(wood->data()->coverSpatials[0][0].meshes()[0].get());
  engine::Ref<engine::Material> oldBark(wood->materialBark());

  // Setup runs on the same object, so it must release the old data itself and undo whatever the
  // earlier stages left behind.
  wood->Setup(solidWood, product.inputData());
  EXPECT_FALSE(oldCover);
  EXPECT_FALSE(oldBark);
  EXPECT_TRUE(wood->coverParent->gameObject()->activeSelf());
  // 64 again and not 128: the old cover objects are gone before the new ones are added.
  EXPECT_EQ(wood->coverParent->childCount(), 64);
  EXPECT_EQ(CarvedTotal(*wood->data()), 0);
  EXPECT_FLOAT_EQ(wood->cutDistance(), 0);
  EXPECT_FALSE(wood->isFullyCut());
  EXPECT_FALSE(wood->isTransitioning());
  // The pieces were displaced by the interrupted switch and have to be put back.
  EXPECT_EQ(wood->innerMesh->transform()->localPosition(), Vector3::zero);
  EXPECT_EQ(wood->outerMesh->transform()->localPosition(), Vector3::zero);
  // This is longer than the rest of the old switch, so a surviving tween would have moved the
  // outer piece by now.
  RunFor(1.5f);  // the old switch's tweens are gone
  EXPECT_EQ(wood->outerMesh->transform()->localPosition(), Vector3::zero);
  EXPECT_FALSE(wood->isTransitioning());
}

TEST_F(WoodObjectTest, AnIncompleteTemplateIsRefusedWithAnError) {
  WoodObject* wood = Build();
  // The reference is cleared after Build and before Setup, which checks the parts before it makes
  // any data.
  wood->cutGuide = nullptr;
  wood->Setup(solidWood, product.inputData());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "lacks cutGuide"));
  EXPECT_EQ(wood->data(), nullptr);
  engine::RaycastHit hit;
  bool carved = true;
  // A refused piece has no data, and later calls have to bear that. They report that nothing
  // happened instead of failing on the missing parts.
  EXPECT_FALSE(wood->CarveCover(Down(0, 0), hit, carved));
  EXPECT_FALSE(carved);
  wood->SwitchToCut();
  EXPECT_FALSE(wood->Cut(1));
}

}  // namespace
