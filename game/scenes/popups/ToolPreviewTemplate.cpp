/*
 * Sets up a small separate scene for a tool: an empty turntable and a camera side by side under
 * one root, with the camera drawing into a texture instead of the screen. The region component
 * receives the turntable, camera, speed and texture, and is what the caller works with afterwards.
 */
#include "game/scenes/popups/ToolPreviewTemplate.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiKit.h"
#include "game/shop/ShopToolPreviewRegion.h"

namespace {

constexpr engine::Vector3 kRegionPosition{5000, 5000, 5000};
constexpr int kTextureWidth = 600;
constexpr int kTextureHeight = 450;
constexpr float kRotateSpeed = 40;  // degrees per second
constexpr float kFar = 40;

}  // namespace

ShopToolPreviewRegion* BuildShopToolPreviewRegion(engine::Transform* parent) {
  engine::BuildScope scope;
  engine::GameObject* root = engine::GameObject::Create("ShopToolPreviewRegion", parent);
  root->transform()->SetPosition(kRegionPosition);
  engine::GameObject* rotator = engine::GameObject::Create("Rotator", root->transform());
  // The camera hangs on the root, not on the rotator, so turning the tool leaves the view still.
  engine::GameObject* camObject = engine::GameObject::Create("Preview Camera", root->transform());
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(engine::kit::Theme().colors.card);
  cam->SetNearClipPlane(0.1f);
  cam->SetFarClipPlane(kFar);
  cam->SetDepth(-10);

  auto* region = root->AddComponent<ShopToolPreviewRegion>();
  region->rotator = rotator->transform();
  region->cam = cam;
  region->rotateSpeed = kRotateSpeed;
  // The region owns the texture and the camera gets only a raw pointer, so the texture must
  // outlive the camera's use of it.
  region->renderTexture = std::make_unique<engine::RenderTexture>(kTextureWidth, kTextureHeight, 24);
  cam->SetTargetTexture(region->renderTexture.get());
  return region;
}
