// The ground's height grid (clamped heights, resets to the default, the grid
// limits) and which meshes count as built by a builder.

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "foundation/editor/GMGBuilder.h"

namespace {

using engine::Vector3Int;
using Data = TarsinExtra::GMGBuilder::Data;

// Exercises the builder's height data as a plain value, with no scene or engine. The heights list
// holds one entry (x, height, z) for each column that was set, and the other columns answer with
// defaultHeight, so the maximum depends on whether such columns remain. The last test checks how
// built meshes are recognised.
TEST(GMGBuilderDataTest, HeightsAreClampedAndANegativeOneResetsTheColumn) {
  Data data;
  EXPECT_EQ(data.GetHeight(3, 4), 1);
  EXPECT_EQ(data.GetMaxHeight(), 1);

  data.SetHeight(3, 4, 5);
  ASSERT_EQ(data.heights.size(), 1u);
  // The 5 was cut to the limit of 2 when it was stored, not when it is read.
  EXPECT_EQ(data.heights.front(), Vector3Int(3, 2, 4));
  EXPECT_EQ(data.GetHeight(3, 4), 2);
  EXPECT_EQ(data.GetHeight(Vector3Int(3, 9, 4)), 2);
  EXPECT_EQ(data.GetMaxHeight(), 2);

  data.SetHeight(engine::Vector2Int(3, 4), 0);  // replaces, not appends
  ASSERT_EQ(data.heights.size(), 1u);
  EXPECT_EQ(data.GetHeight(engine::Vector2Int(3, 4)), 0);
  EXPECT_EQ(data.GetMaxHeight(), 1);  // unset columns still stand at the default

  data.SetHeight(3, 4, -1);
  EXPECT_TRUE(data.heights.empty());
  EXPECT_EQ(data.GetHeight(3, 4), 1);

  data.defaultHeight = -3;
  // The default is clamped on reading, so -3 gives 0.
  EXPECT_EQ(data.GetHeight(0, 0), 0);
}

TEST(GMGBuilderDataTest, MaxHeightIgnoresTheDefaultOnceEveryColumnIsSet) {
  Data data;
  // Two columns, up to 5 high. The Vector3Int form of SetHeight takes the height from y.
  data.gridSize = {2, 5, 1};
  data.defaultHeight = 4;
  data.SetHeight(Vector3Int(0, 1, 0));
  EXPECT_FALSE(data.AreAllSlotsModified());
  EXPECT_EQ(data.GetMaxHeight(), 4);
  data.SetHeight(Vector3Int(1, 2, 0));
  EXPECT_TRUE(data.AreAllSlotsModified());
  EXPECT_EQ(data.GetMaxHeight(), 2);
}

TEST(GMGBuilderDataTest, GridLimitsAndTheFlatTop) {
  Data data;
  // Ten columns have indices 0 to 9. The flag also admits 10, the far edge, but does not widen the
  // lower end.
  EXPECT_FALSE(data.IsInGrid({10, 0, 0}));
  EXPECT_TRUE(data.IsInGrid({10, 0, 0}, true));
  EXPECT_TRUE(data.IsInGrid({9, -50, 9}));  // y is not looked at
  EXPECT_FALSE(data.IsInGrid({0, 0, -1}, true));

  data.modelScale = {0.5f, 1, 2};
  // The scale applies per axis: 10 * 0.5 = 5 wide and 10 * 2 = 20 deep, centred on the origin in x
  // and z.
  const engine::Bounds top = data.FlatTopBounds();
  EXPECT_EQ(top.center, engine::Vector3(0, 2, 0));
  EXPECT_EQ(top.size(), engine::Vector3(5, 0, 20));
}

TEST(GMGBuilderDataTest, CloneOwnsItsEntries) {
  Data data;
  data.hasOuterEdge = false;
  data.SetHeight(1, 1, 1);
  Data copy = data.Clone();
  copy.SetHeight(2, 2, 2);
  EXPECT_EQ(data.heights.size(), 1u);
  EXPECT_EQ(copy.heights.size(), 2u);
  EXPECT_FALSE(copy.hasOuterEdge);
}

TEST(GMGBuilderTest, OnlyMeshesNamedByABuilderCountAsBuilt) {
  EXPECT_FALSE(TarsinExtra::GMGBuilder::IsMeshFromBuilder(nullptr));
  // No builder made this mesh; its name alone makes it count as built.
  const engine::Mesh built(TarsinExtra::GMGBuilder::MeshName(3.5f));
  EXPECT_EQ(built.name(), "gmg-temp-3.5");
  EXPECT_TRUE(TarsinExtra::GMGBuilder::IsMeshFromBuilder(&built));
  const engine::Mesh ground("ground");
  EXPECT_FALSE(TarsinExtra::GMGBuilder::IsMeshFromBuilder(&ground));
}

}  // namespace
