/*
 * Derives the cash on display from the gold and the coins still in flight, and raises one event
 * when either changes. Start subscribes to both sources and OnDestroy undoes that before saving
 * the data. Listeners receive no amount and read currentDisplayCash themselves.
 */
#include "game/flow/GlobalController.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/settings/Settings.h"
#include "game/launch/LifecycleHelper.h"

namespace {

// Adding and removing both build their handler here, so the two name the same object and method.
EventDispatcher::Handler GoldHandler(GlobalController* self) {
  return EventDispatcher::Handler(self, &GlobalController::OnGoldChanged);
}

}  // namespace

SecuredDouble GlobalController::cash() { return Vantle::Settings::Gold(); }

SecuredDouble GlobalController::currentDisplayCash() const {
  // More coins may fly than the gold holds (gold spent while they fly): the
  // counter never shows less than nothing.
  return std::max(0.0, cash().Value() - flyingCashValue.value());
}

void GlobalController::Start() {
  engine::Application::SetTargetFrameRate(60);
  flyingCashValue.OnValueChanged.Add(this, &GlobalController::OnFlyingCashChanged);
  EventDispatcher::Instance().AddListener(Vantle::EventType::GoldChanged, GoldHandler(this), 0);
  listening_ = true;
}

void GlobalController::OnDestroy() {
  // Destroyed before Start ran, there is nothing to unsubscribe, but the data is still saved.
  if (listening_) {
    EventDispatcher::Instance().RemoveListener(Vantle::EventType::GoldChanged, GoldHandler(this));
    flyingCashValue.OnValueChanged.Remove(this);
    listening_ = false;
  }
  LifecycleHelper::SaveAllData();
}

void GlobalController::OnFlyingCashChanged() { RaiseDisplayCashChanged(); }

void GlobalController::OnGoldChanged(Vantle::EventType /*type*/, std::any /*data*/) { RaiseDisplayCashChanged(); }
