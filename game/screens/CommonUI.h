#pragma once
// CommonUI: the overlay over every screen (a separated screen): the cash
// counter, the settings button, and the coins that fly to the counter when
// gold is earned.
//
// The counter shows GlobalController's displayed cash (gold minus the coins
// still in the air), taken to a whole number, halves to even. It is written
// at most once a frame: every change only marks it, and Update writes it.
//
// Flying cash: the caller has added the gold already. SpawnFlyingCash holds
// the display back by the amount (flyingCashValue += amount) and sends
// `count` coins from a world point to the counter; the first coin to land
// gives the amount back, so the counter jumps to the new total then, and
// plays the sound manager's coin clip (when there is a manager). A
// request whose coins never land (destroyed with their parent or the scene,
// their sequence killed, or dropped with the tween system) gives its amount
// back all the same, so the shown cash is never left short. A request for
// fewer than one coin adds nothing and flies nothing.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/ObjectUtils.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/uikit/AbstractTextSetter.h"
#include "game/screens/UIBase.h"

class GlobalController;

// One SpawnFlyingCash call: the amount the display is held back by, given
// back once (the first landing, or when its coins are gone without one).
// Gold is added in whole amounts, so the held amount is the whole one.
class FlyingCashRequest {
 public:
  FlyingCashRequest(GlobalController* controller, SecuredDouble amount, int coins);
  // The last owner letting go gives the amount back if nothing did.
  ~FlyingCashRequest();
  FlyingCashRequest(const FlyingCashRequest&) = delete;
  FlyingCashRequest& operator=(const FlyingCashRequest&) = delete;

  // What the display is held back by: the whole amount the store adds for
  // this amount of gold.
  static SecuredDouble HeldAmount(SecuredDouble amount);
  SecuredDouble amount() const { return amount_; }
  bool reverted() const { return reverted_; }

  // Gives the amount back to flyingCashValue; only the first call counts.
  void Revert();
  // A coin of this request has gone (landed or not); the last one gone
  // gives the amount back if no coin landed.
  void CoinGone();

 private:
  engine::Ref<GlobalController> controller_;
  SecuredDouble amount_;
  int coinsLeft_;
  bool reverted_ = false;
};

// Rides on every flying coin, so a coin destroyed in flight still counts
// towards its request.
class FlyingCoin : public engine::Behaviour {
 public:
  std::shared_ptr<FlyingCashRequest> request;
  bool landed = false;

  // Gives the request's amount back and plays the coin clip (the first
  // landing of a request does) and destroys the coin.
  void Land();
  void OnDestroy() override;
};

class CommonUI : public UIBase<CommonUI> {
 public:
  engine::Ref<TarsinExtra::AbstractTextSetter> cashText;    // on the counter's text
  engine::Ref<engine::Transform> flyingCashParent;          // coins below popups
  engine::Ref<engine::Transform> flyingCashParentPopup;     // coins above popups
  TarsinExtra::ObjectTemplate<engine::RectTransform> flyingCashPrefab;  // one coin
  bool cashTextDirty = false;

  // Coin flight, in seconds and reference units.
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kBurstRadius = 180;
  static constexpr float kLegMinSeconds = 0.4f;
  static constexpr float kLegMaxSeconds = 0.6f;

  // The whole flight as one sequence (paused when wait, for the caller to
  // play); an inert handle when count < 1.
  engine::Sequence SpawnFlyingCash(SecuredDouble amount, int count, engine::Vector3 worldPosition, bool wait,
                                   bool overPopup);
  // The counter is written in the next Update.
  void RequestCashUpdate() { cashTextDirty = true; }
  // Opens GameSettingsPopup over whatever is open.
  void OnSettingsPressed();

  // The counter's text now: the displayed cash (gold without a global
  // controller), whole, in the money form.
  static std::string CashText();
  // Where coins end: the centre of the counter's drawn text, in the
  // parent's space, z 0.
  engine::Vector3 CounterPointIn(engine::Transform* parent);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateCashText();
  void Listen();
  engine::RectTransform* SpawnCoin(engine::Transform* parent, engine::Vector3 start,
                                   const std::shared_ptr<FlyingCashRequest>& request,
                                   std::vector<engine::Ref<engine::GameObject>>& coins);
  engine::Ref<GlobalController> listened_;
};
