// The road a player takes into the workpiece, the level root's template set
// up with a shipped wood shape and product, registers the workpiece's
// shaders on its own and draws the piece with them.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/level/LevelRoot.h"
#include "game/scenes/LevelRootTemplate.h"
#include "tests/support/FreshRunTest.h"
#include "workpiece/WoodResources.h"
#include "workpiece/WorkpieceShaders.h"
#include "workpiece/products/ProductResources.h"
#include "workpiece/tools/ModelToolPaint.h"

namespace {

// The shader registry is one per process and only grows, so an earlier test
// of this program has most likely registered the shaders already. The road
// runs in a fresh run of the program instead (gtest's "threadsafe" death-test
// style re-executes it), which exits with 0 when the piece is drawn with them.
class LevelRootShadersTest : public testsupport::FreshRunTest {
 protected:
  ~LevelRootShadersTest() override { ModelToolPaint::ResetSharedBlockForTests(); }
};

TEST_F(LevelRootShadersTest, TheLevelDrawsThePieceWithTheWorkpieceShaders) {
  EXPECT_EXIT(
      {
        WoodResources* woods = WoodResources::Instance();
        ProductResources* products = ProductResources::Instance();
        LevelRoot* level = LevelRootTemplate::Build(nullptr);
        if (level && woods && products && !woods->GetWoodShapes(false).empty() && !products->products.empty())
          level->Setup(false, &woods->GetWoodShapes(false).front(), &products->products.front());
        const WoodObject* wood = level ? level->woodObject.get() : nullptr;
        const bool drawn = wood && Uses(wood->woodMesh->mr->sharedMaterial(), WorkpieceShaders::WoodName) &&
                           Uses(wood->innerInvertMesh->mr->sharedMaterial(), WorkpieceShaders::WoodName);
        Exit(drawn);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
