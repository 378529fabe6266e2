#include "game/screens/CommonUI.h"

#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "foundation/utils/ObjectExtensionsUtils.h"
#include "framework/popups/PopupController.h"
#include "framework/settings/Settings.h"
#include "framework/sound/SoundManager.h"
#include "game/flow/GlobalController.h"
#include "game/popups/GameSettingsPopup.h"
#include "services/analytics/Analytics.h"

using engine::Vector3;

// ---- FlyingCashRequest ----------------------------------------------------------

FlyingCashRequest::FlyingCashRequest(GlobalController* controller, SecuredDouble amount, int coins)
    : controller_(controller), amount_(HeldAmount(amount)), coinsLeft_(coins) {
  if (controller) controller->flyingCashValue = controller->flyingCashValue.value() + amount_.Value();
}

SecuredDouble FlyingCashRequest::HeldAmount(SecuredDouble amount) {
  // The store adds gold in whole amounts (halves to even, nothing for none);
  // holding back anything else would leave the counter a fraction off.
  const double value = amount.Value();
  return value > 0 ? std::nearbyint(value) : 0.0;
}

FlyingCashRequest::~FlyingCashRequest() { Revert(); }

void FlyingCashRequest::Revert() {
  if (reverted_) return;
  reverted_ = true;
  // A controller gone with the scene took its flying value with it.
  if (GlobalController* controller = controller_.get())
    controller->flyingCashValue = controller->flyingCashValue.value() - amount_.Value();
}

void FlyingCashRequest::CoinGone() {
  if (--coinsLeft_ <= 0) Revert();
}

// ---- FlyingCoin -----------------------------------------------------------------

void FlyingCoin::Land() {
  if (landed) return;
  landed = true;
  const bool first = request && !request->reverted();
  if (request) request->Revert();
  // One chime per request, with the counter's jump; later coins land silently.
  if (first) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCoindSound();
  }
  engine::Destroy(gameObject());
}

void FlyingCoin::OnDestroy() {
  if (!request) return;
  std::shared_ptr<FlyingCashRequest> gone = std::move(request);
  gone->CoinGone();
}

// ---- CommonUI: the counter ----------------------------------------------------------

void CommonUI::Start() {
  // Coins left in the template are not part of any request.
  if (flyingCashParent) TarsinExtra::ObjectExtensions::ClearChildren(flyingCashParent.get());
  // A global controller made after this overlay was switched on.
  if (!listened_) Listen();
  UpdateCashText();
}

void CommonUI::OnEnable() { Listen(); }

void CommonUI::Listen() {
  GlobalController* controller = GlobalController::Current();
  if (!controller) return;
  controller->onDisplayCashChanged.Add(this, &CommonUI::RequestCashUpdate);
  listened_ = controller;
  // Changes while switched off went unheard.
  RequestCashUpdate();
}

void CommonUI::OnDisable() {
  if (GlobalController* controller = listened_.get()) controller->onDisplayCashChanged.Remove(this);
  listened_.Reset();
}

void CommonUI::Update() {
  if (cashTextDirty) UpdateCashText();
}

void CommonUI::UpdateCashText() {
  cashTextDirty = false;
  if (cashText) cashText->Set(CashText());
}

std::string CommonUI::CashText() {
  const GlobalController* controller = GlobalController::Current();
  const SecuredDouble shown = controller ? controller->currentDisplayCash() : Vantle::Settings::Gold();
  return shown.Round().ToString();
}

void CommonUI::OnSettingsPressed() {
  if (Vantle::PopupController* popups = Vantle::PopupController::Instance())
    popups->Show<GameSettingsPopup>(true, std::any{}, false, true);
  else
    engine::Debug::LogError("CommonUI: no popup controller to open the settings with", this);
  Analytics::OnButtonClick("setting");
}

// ---- CommonUI: flying cash -------------------------------------------------------------

Vector3 CommonUI::CounterPointIn(engine::Transform* parent) {
  engine::Text* text = cashText ? cashText->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (!parent || !text) return Vector3::zero;
  const engine::Rect rect = text->rectTransform()->rect();
  // The drawn lines, laid out now, sit in the rectangle by the alignment.
  const engine::Vector2 drawn = text->renderedSize();
  const float h = engine::HorizontalAlignment(text->alignment);
  const float v = engine::VerticalAlignmentFromTop(text->alignment);
  const Vector3 centre(rect.xMin() + h * (rect.width() - drawn.x) + drawn.x * 0.5f,
                       rect.yMax() - v * (rect.height() - drawn.y) - drawn.y * 0.5f, 0);
  Vector3 local = parent->InverseTransformPoint(text->transform()->TransformPoint(centre));
  local.z = 0;
  return local;
}

engine::RectTransform* CommonUI::SpawnCoin(engine::Transform* parent, Vector3 start,
                                           const std::shared_ptr<FlyingCashRequest>& request,
                                           std::vector<engine::Ref<engine::GameObject>>& coins) {
  engine::RectTransform* coin = TarsinExtra::ObjectUtils::InstantiatePrefab(flyingCashPrefab, parent);
  if (!coin) return nullptr;
  coin->SetLocalPosition(start);
  coin->SetLocalScale(Vector3::zero);  // it grows in when its flight starts
  coin->SetLocalEulerAngles({0, 0, engine::Random::value() - 4.0f});
  // Added while the coin is on, so that it wakes and hears the coin's end
  // even if the coin never flies.
  coin->gameObject()->AddComponent<FlyingCoin>()->request = request;
  coin->gameObject()->SetActive(false);
  coins.emplace_back(coin->gameObject());
  return coin;
}

engine::Sequence CommonUI::SpawnFlyingCash(SecuredDouble amount, int count, Vector3 worldPosition, bool wait,
                                           bool overPopup) {
  // Only a landing coin gives the amount back: without one the display
  // would stay short for good.
  if (count < 1) {
    engine::Debug::LogWarning("CommonUI: flying cash needs at least one coin; nothing flies", this);
    return {};
  }
  engine::Transform* parent = overPopup ? flyingCashParentPopup.get() : flyingCashParent.get();
  if (!parent || !flyingCashPrefab) {
    engine::Debug::LogError("CommonUI: no coin parent or coin template; nothing flies", this);
    return {};
  }
  auto request = std::make_shared<FlyingCashRequest>(GlobalController::Current(), amount, count);

  Vector3 start = parent->InverseTransformPoint(worldPosition);
  start.z = 0;
  const Vector3 end = CounterPointIn(parent);

  std::vector<engine::Ref<engine::GameObject>> coins;
  engine::Sequence master = engine::Sequence::Create();
  for (int i = 0; i < count; ++i) {
    engine::RectTransform* coin = SpawnCoin(parent, start, request, coins);
    if (!coin) {
      request->CoinGone();
      continue;
    }
    const float scale = engine::Random::Range(0.8f, 1.0f);
    const engine::Vector2 burst = engine::Random::insideUnitCircle() * kBurstRadius;
    engine::Ref<engine::GameObject> go(coin->gameObject());
    engine::Ref<FlyingCoin> flying(coin->gameObject()->GetComponent<FlyingCoin>());

    engine::Sequence flight = engine::Sequence::Create();
    flight.AppendCallback([go] {
      if (go) go->SetActive(true);
    });
    flight.Append(engine::tweens::Scale(coin, scale, kGrowSeconds));
    flight.Join(engine::tweens::LocalMove(coin, Vector3(burst.x, burst.y, 0),
                                          engine::Random::Range(kLegMinSeconds, kLegMaxSeconds))
                    .SetRelative()
                    .SetEase(engine::Ease::OutQuart));
    flight.Append(engine::tweens::LocalMove(coin, end, engine::Random::Range(kLegMinSeconds, kLegMaxSeconds))
                      .SetEase(engine::Ease::InQuad));
    flight.AppendCallback([flying] {
      if (flying) flying->Land();
    });
    master.Insert(0, flight);
  }
  // Killed before every coin landed (or after: then nothing is left to do):
  // the amount goes back and the coins still in the air go.
  master.OnKill([request, coins] {
    request->Revert();
    for (const engine::Ref<engine::GameObject>& coin : coins) {
      const FlyingCoin* flying = coin ? coin->GetComponent<FlyingCoin>() : nullptr;
      if (flying && !flying->landed) engine::Destroy(coin.get());
    }
  });
  if (wait) master.Pause();
  return master;
}
