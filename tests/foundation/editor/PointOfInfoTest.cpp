// Outside the editor markers are never created and remove themselves from
// any scene that holds one.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/editor/PointOfInfo.h"
#include "tests/support/EngineFixture.h"

namespace {

using TarsinExtra::PointOfInfo;

// Covers the two ways a marker could appear outside the editor: the static factory, which must
// return null and leave the parent and the scene untouched, and a component added directly, which
// must take its object with it.
class PointOfInfoTest : public testsupport::EngineTest {};

TEST_F(PointOfInfoTest, CreateDoesNothingOutsideTheEditor) {
  auto* parent = engine::GameObject::Create("parent");
  EXPECT_EQ(PointOfInfo::Create({1, 2, 3}, "tree", "an oak", parent->transform()), nullptr);
  EXPECT_EQ(parent->childCount(), 0u);
  EXPECT_EQ(engine::FindObjectOfType<PointOfInfo>(true), nullptr);
}

TEST_F(PointOfInfoTest, MarkerInASceneDestroysItsObjectWhenItWakes) {
  engine::Ref<engine::GameObject> go;
  engine::Ref<PointOfInfo> marker;
  {
    // The marker stays asleep while the scope is open, so its defaults can be read here. Closing
    // the scope wakes it, which is why both refs are tested after the brace.
    engine::BuildScope scope;
    go = engine::GameObject::Create("poi-tree");
    marker = go->AddComponent<PointOfInfo>();
    EXPECT_EQ(marker->title, "info");
    EXPECT_TRUE(marker->details.empty());
    EXPECT_EQ(marker->visual.textColor, engine::Color::black);
    EXPECT_EQ(marker->visual.backgroundTint, engine::Color::white);
  }
  EXPECT_FALSE(go);
  EXPECT_FALSE(marker);
}

}  // namespace
