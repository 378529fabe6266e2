#pragma once
// GlobalController: the app-wide scene singleton of the game scene. It keeps
// the cash the interface shows in step with gold and with the coins still
// flying to the cash counter (gold already added but not shown yet), and
// saves the progress data file when it is destroyed.
//
//   cash                 Vantle::Settings gold
//   currentDisplayCash   max(0, cash - flyingCashValue)
//   onDisplayCashChanged raised on every change of either

#include <any>

#include "engine/core/Event.h"
#include "foundation/events/EventType.h"
#include "foundation/scene/SingletonMono.h"
#include "foundation/values/EventedValue.h"
#include "framework/secured/SecuredDouble.h"

class GlobalController : public TarsinExtra::SingletonMono<GlobalController> {
 public:
  EventedDouble flyingCashValue{0.0};
  engine::Event<> onDisplayCashChanged;

  static SecuredDouble cash();
  SecuredDouble currentDisplayCash() const;

  void TryReceiveOfflineEarning() {}
  void SetOfflineEarningTime() {}

  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool /*focus*/) override {}
  void OnApplicationQuit() override {}

  // The framework bus's GoldChanged.
  void OnGoldChanged(Vantle::EventType type, std::any data);

 private:
  void OnFlyingCashChanged();
  void RaiseDisplayCashChanged() { onDisplayCashChanged.Invoke(); }
  bool listening_ = false;
};
