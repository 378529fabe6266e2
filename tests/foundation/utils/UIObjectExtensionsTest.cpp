// Rectangles filling their parent, their world and screen boxes, sprite
// rectangles, view corners and renderer bounds, on engine objects.

#include <array>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/ObjectExtensionsUtils.h"
#include "foundation/utils/ObjectUtils.h"
#include "foundation/utils/UIObjectExtensions.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace OE = TarsinExtra::ObjectExtensions;

class UIObjectExtensionsTest : public testsupport::EngineTest {
 protected:
  // CreateWith gives the new object a RectTransform as its transform, which is what makes the
  // unchecked downcast valid. A null parent puts the rectangle at the top level.
  engine::RectTransform* MakeRect(const char* name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    return static_cast<engine::RectTransform*>(go->transform());
  }
};

TEST_F(UIObjectExtensionsTest, FullParentCoversTheParentWhateverItWasBefore) {
  engine::RectTransform* parent = MakeRect("panel", nullptr);
  parent->SetSizeDelta({200, 100});
  engine::RectTransform* child = MakeRect("fill", parent);
  // Pivot, position and size are all moved off their usual values first, so the checks below show
  // that SetFullParent resets each of them rather than finding them right already.
  child->SetPivot({0, 1});
  child->SetAnchoredPosition({30, -7});
  child->SetSizeDelta({10, 10});
  EXPECT_EQ(OE::SetFullParent(child), child);
  // Equal size alone would allow a shifted child; together with the equal world centre it proves
  // that the child covers the parent.
  EXPECT_EQ(child->rect().size(), engine::Vector2(200, 100));
  EXPECT_EQ(OE::GetWorldCenter(child), OE::GetWorldCenter(parent));
  EXPECT_EQ(child->pivot(), engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(child->offsetMin(), engine::Vector2::zero);
  EXPECT_EQ(child->offsetMax(), engine::Vector2::zero);

  // For the anchor variant only the anchors are checked: they spread from zero to one, so the
  // rectangle's edges follow those of its parent.
  engine::RectTransform* anchored = MakeRect("anchored", parent);
  OE::SetFullParentAnchor(anchored);
  EXPECT_EQ(anchored->anchorMin(), engine::Vector2::zero);
  EXPECT_EQ(anchored->anchorMax(), engine::Vector2::one);
  // The function returns its argument for chaining, and null comes back as null.
  EXPECT_EQ(OE::SetFullParent(nullptr), nullptr);
}

TEST_F(UIObjectExtensionsTest, WorldBoxAndScreenRectangle) {
  engine::RectTransform* panel = MakeRect("panel", nullptr);
  panel->SetSizeDelta({40, 20});
  // The box centre can equal this position only because the pivot is in the middle of the
  // rectangle.
  panel->transform()->SetPosition({100, 50, 0});
  const engine::Bounds box = OE::GetWorldBounds(panel);
  EXPECT_EQ(box.center, engine::Vector3(100, 50, 0));
  EXPECT_EQ(box.size(), engine::Vector3(40, 20, 0));
  EXPECT_EQ(OE::GetScreenRect(panel), engine::Rect());  // no canvas above it

  engine::RectTransform* root = MakeRect("canvas", nullptr);
  // The canvas on the root is what gives the button a screen rectangle; without one above it the
  // result is the empty rectangle checked earlier.
  root->gameObject()->AddComponent<engine::Canvas>();
  engine::RectTransform* button = MakeRect("button", root);
  button->SetSizeDelta({30, 10});
  // corners[0] is the corner with the smallest x and y, where a Rect has its position. On this
  // canvas one world unit counts as one screen unit, so the size stays 30 by 10.
  const auto corners = button->GetWorldCorners();
  const engine::Rect screen = OE::GetScreenRect(button);
  EXPECT_EQ(screen.position(), engine::Vector2(corners[0].x, corners[0].y));
  EXPECT_EQ(screen.size(), engine::Vector2(30, 10));
}

TEST_F(UIObjectExtensionsTest, SpriteRectanglesAndRendererBounds) {
  engine::Texture2D texture(200, 100);
  // The sprite takes 100 x 50 pixels from (50, 25) of a 200 x 100 texture. As fractions that is
  // 50/200 = 0.25, 25/100 = 0.25, 0.5 and 0.5; at 50 pixels per unit its size is 2 x 1 units.
  const auto sprite = engine::Sprite::Create(&texture, engine::Rect(50, 25, 100, 50), {0.5f, 0.5f}, 50);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(OE::LocalTextureRect(sprite.get()), engine::Rect(0.25f, 0.25f, 0.5f, 0.5f));
  EXPECT_EQ(OE::ObjectSize(sprite.get()), engine::Vector2(2, 1));

  auto* root = engine::GameObject::Create("root");
  auto* first = engine::GameObject::Create("first", root->transform())->AddComponent<engine::SpriteRenderer>();
  first->SetSprite(sprite.get());
  auto* second = engine::GameObject::Create("second", root->transform())->AddComponent<engine::SpriteRenderer>();
  second->SetSprite(sprite.get());
  // The first renderer spans x from -1 to 1 and this one from 9 to 11, so the joint box runs from
  // -1 to 11.
  second->transform()->SetPosition({10, 0, 0});
  const engine::Bounds both = TarsinExtra::ObjectUtils::GetRendererBounds(root);
  EXPECT_EQ(both.min(), engine::Vector3(-1, -0.5f, 0));
  EXPECT_EQ(both.max(), engine::Vector3(11, 0.5f, 0));
  // A disabled renderer no longer counts, so the right edge falls back from 11 to the first
  // sprite's 1.
  second->SetEnabled(false);
  EXPECT_EQ(TarsinExtra::ObjectUtils::GetRendererBounds(root).max().x, 1.0f);

  // Only the alpha changes; the red, green and blue of the renderer's white stay at 1.
  OE::SetAlpha(first, 0.5f);
  EXPECT_EQ(first->color(), engine::Color(1, 1, 1, 0.5f));
}

TEST_F(UIObjectExtensionsTest, ColliderBoundsAndGraphicAlpha) {
  auto* root = engine::GameObject::Create("root");
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize({2, 4, 6});
  // The collider is centred on its object, so moving the object to y = 10 moves the centre of the
  // bounds there and leaves the size as it was.
  root->transform()->SetPosition({0, 10, 0});
  const engine::Bounds bounds = TarsinExtra::ObjectUtils::GetColliderBounds(root);
  EXPECT_EQ(bounds.center, engine::Vector3(0, 10, 0));
  EXPECT_EQ(bounds.size(), engine::Vector3(2, 4, 6));

  engine::RectTransform* canvas = MakeRect("canvas", nullptr);
  auto* image = MakeRect("image", canvas)->gameObject()->AddComponent<engine::Image>();
  // Three different colour parts would reveal a SetAlpha that overwrote or swapped one of them.
  image->color = engine::Color(0.1f, 0.2f, 0.3f, 1);
  OE::SetAlpha(image, 0.4f);
  EXPECT_EQ(image->color, engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(UIObjectExtensionsTest, BoxCollider2DCornersAndBounds) {
  auto* go = engine::GameObject::Create("crate");
  go->transform()->SetPosition({10, 0, 0});
  go->transform()->SetLocalScale({2, 2, 2});
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  // The negative height is deliberate: the corners use its absolute value, so y runs from -2 to 2
  // and the corner order does not turn over.
  box->SetSize({2, -4});
  box->offset = {1, 0};
  using Corners = std::array<engine::Vector3, 4>;
  // The order is lower left, upper left, upper right, lower right. With width 2 and offset 1, x
  // runs from 0 to 2.
  EXPECT_EQ(OE::GetLocalCorners(box), (Corners{{{0, -2, 0}, {0, 2, 0}, {2, 2, 0}, {2, -2, 0}}}));
  // World corners are the local ones scaled by 2 and moved by 10 in x: 0 becomes 10, 2 becomes 14,
  // and y from -2 to 2 becomes -4 to 4.
  EXPECT_EQ(OE::GetWorldCorners(box), (Corners{{{10, -4, 0}, {10, 4, 0}, {14, 4, 0}, {14, -4, 0}}}));
  const engine::Bounds bounds = TarsinExtra::ObjectUtils::GetCollider2DBounds(go);
  EXPECT_EQ(bounds.center, engine::Vector3(12, 0, 0));
  EXPECT_EQ(bounds.size(), engine::Vector3(4, 8, 0));
  box->SetEnabled(false);
  // With its only collider disabled the object yields default bounds. Passing true counts disabled
  // colliders too and gives the full size again.
  EXPECT_EQ(TarsinExtra::ObjectUtils::GetCollider2DBounds(go), engine::Bounds());
  EXPECT_EQ(TarsinExtra::ObjectUtils::GetCollider2DBounds(go, true).size(), engine::Vector3(4, 8, 0));

  // Tiling follows the sprite drawn on the object (2 x 1 units), only when set.
  engine::Texture2D texture(200, 100);
  const auto sprite = engine::Sprite::Create(&texture, engine::Rect(50, 25, 100, 50), {0.5f, 0.5f}, 50);
  box->autoTiling = true;
  // Tiling is on but there is no sprite to follow, so the collider's own size still decides the
  // corner.
  EXPECT_EQ(OE::GetLocalCorners(box)[2], engine::Vector3(2, 2, 0));  // no sprite renderer yet
  go->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite.get());
  // The sprite's 2 x 1 units replace the size (2, -4): the height shrinks to half a unit either
  // side of zero, while the offset of 1 still puts x between 0 and 2.
  EXPECT_EQ(OE::GetLocalCorners(box), (Corners{{{0, -0.5f, 0}, {0, 0.5f, 0}, {2, 0.5f, 0}, {2, -0.5f, 0}}}));
  box->autoTiling = false;
  EXPECT_EQ(OE::GetLocalCorners(box)[2], engine::Vector3(2, 2, 0));
  // The cast selects the collider overload; a null collider gives four zero corners.
  EXPECT_EQ(OE::GetWorldCorners(static_cast<const engine::BoxCollider2D*>(nullptr)), Corners{});
}

TEST_F(UIObjectExtensionsTest, ViewCornersMatchTheViewportPoints) {
  auto* go = engine::GameObject::Create("camera");
  auto* camera = go->AddComponent<engine::Camera>();
  // An aspect other than 1, a shifted position and a quarter turn make swapped axes or a forgotten
  // rotation show up as a wrong corner.
  camera->SetAspect(2);
  go->transform()->SetPosition({1, 2, 3});
  go->transform()->SetEulerAngles({0, 90, 0});
  // Both projections are needed because the perspective view widens with distance while the
  // orthographic one keeps its size.
  for (const bool orthographic : {false, true}) {
    camera->SetOrthographic(orthographic);
    const auto corners = OE::GetWorldCorners(camera, 4);
    // x and y are viewport fractions and z is the distance from the camera, the same 4 passed to
    // GetWorldCorners. The points go round from the lower left in the same order as the collider
    // corners.
    const engine::Vector3 viewport[4] = {{0, 0, 4}, {0, 1, 4}, {1, 1, 4}, {1, 0, 4}};
    for (int k = 0; k < 4; ++k) {
      const engine::Vector3 expected = camera->ViewportToWorldPoint(viewport[k]);
      // The two ways of computing a corner round differently, so the distance between them is
      // compared with a small tolerance instead of asking for equality.
      EXPECT_LT((corners[static_cast<std::size_t>(k)] - expected).Magnitude(), 1e-3f)
          << (orthographic ? "orthographic " : "perspective ") << k;
    }
  }
}

}  // namespace
