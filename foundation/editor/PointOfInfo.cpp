/*
 * Guards markers at two points with the same editor check: Create refuses before building
 * anything, and Awake catches markers that came into being another way, such as with a scene.
 */
#include "foundation/editor/PointOfInfo.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace TarsinExtra {

PointOfInfo* PointOfInfo::Create(engine::Vector3 position, const std::string& title, const std::string& details,
                                 engine::Transform* parent, const Visual& visual) {
  if (!engine::Application::isEditor()) return nullptr;
  engine::BuildScope scope;  // the fields are set before the marker wakes
  engine::GameObject* go = engine::GameObject::Create("poi-" + title, parent);
  go->transform()->SetPosition(position);
  auto* marker = go->AddComponent<PointOfInfo>();
  marker->title = title;
  marker->details = details;
  marker->visual = visual;
  return marker;
}

// The whole object is destroyed, not just this component, so anything else placed on it goes too.
void PointOfInfo::Awake() {
  if (!engine::Application::isEditor()) engine::DestroyImmediate(gameObject());
}

}  // namespace TarsinExtra
