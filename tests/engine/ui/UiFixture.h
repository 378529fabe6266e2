#pragma once
// A headless engine with a 540 x 960 screen, a root canvas scaled from
// 1080 x 1920 and an event system, plus builders for rectangles and images.

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Fingers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilders.h"
#include "tests/support/EngineFixture.h"

namespace uitest {

using engine::Vector2;

class UiTest : public testsupport::EngineTest {
 protected:
  UiTest() {
    engine::Screen::SetSize(540, 960);
    eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = MakeCanvas("Canvas", 0);
  }

  engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* c = go->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    go->AddComponent<engine::CanvasScaler>();
    c->UpdateRootTransform();
    return c;
  }

  static engine::RectTransform* RootOf(engine::Canvas* c) { return c->rectTransform(); }

  // A rectangle with its anchors together at `anchor`, pivot at its centre.
  engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                                  Vector2 size) {
    return engine::Place(engine::NewRect(name, parent), anchor, position, size);
  }

  // An image centred at `position` (canvas units from the parent's centre).
  engine::Image* MakeImage(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    return MakeRect(name, parent, {0.5f, 0.5f}, position, size)->gameObject()->AddComponent<engine::Image>();
  }

  engine::Transform* root() { return canvas->transform(); }

  engine::EventSystem* eventSystem = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
