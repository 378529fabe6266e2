#pragma once
// The consent and video components over the ad facade's test set-up (the
// scripted back-end, the scripted native plugin, the executors), with an
// analytics client that records the consent answers it hears, and a
// screen-space canvas with an event system for pressing buttons.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Fingers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/AbstractAnalytics.h"
#include "tests/services/ads/MediationFixture.h"

namespace consenttest {

class ConsentRecorder final : public Vantle::AbstractAnalytics {
 public:
  using AbstractAnalytics::LogEvent;
  bool Ready() const override { return true; }
  std::string Name() const override { return "ConsentRecorder"; }
  void Initialize(OnComplete onComplete) override {
    if (onComplete) onComplete(*this);
  }
  void LogEvent(std::string_view, std::optional<float>, const std::optional<EventData>&) override {}
  void GrantGdpr() override { ++grants; }
  void RevokeGdpr() override { ++revokes; }

  int grants = 0;
  int revokes = 0;
};

class ConsentTest : public adstest::MediationTest {
 protected:
  ConsentTest() {
    Analytics::SetClientsForTests({{Analytics::ClientFlags::Firebase, analytics}});
    engine::FingerInput::Reset();
    engine::Screen::SetSize(540, 960);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas = go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::CanvasScaler>();
    canvas->UpdateRootTransform();
  }
  ~ConsentTest() override { engine::FingerInput::Reset(); }

  std::shared_ptr<ConsentRecorder> analytics = std::make_shared<ConsentRecorder>();
  engine::Canvas* canvas = nullptr;
};

}  // namespace consenttest
