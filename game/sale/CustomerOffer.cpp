/*
 * Guards two separate payments, plain and multiplied, with one flag each: a call checks its flag,
 * then finds the controller, then marks the offer, and only then hands it over.
 */
#include "game/sale/CustomerOffer.h"

#include <utility>

#include "engine/core/Debug.h"
#include "game/flow/GameController.h"
#include "game/sale/OffersConfig.h"

namespace {

std::string PickExpression(SecuredDouble price) {
  const OffersConfig* offers = OffersConfig::TryInstance();
  // With no config the review is empty, so an offer can still be built.
  return offers ? offers->GetRandomExpression(price) : std::string();
}

}  // namespace

CustomerOffer::CustomerOffer(SecuredDouble price, bool isAds) : CustomerOffer(price, isAds, PickExpression(price)) {}

CustomerOffer::CustomerOffer(SecuredDouble price, bool isAds, std::string expression)
    : price(price), isAds(isAds), expression(std::move(expression)) {}

bool CustomerOffer::Accept() {
  if (accepted_) return false;
  GameController* game = GameController::Current();
  if (!game) {
    engine::Debug::LogError("CustomerOffer: no GameController to pay the accepted offer to; not accepted");
    return false;
  }
  // Marked before the call: if paying leads back here for the same offer, the second entry returns
  // false instead of paying again.
  accepted_ = true;
  game->OnOfferAccepted(*this);
  return true;
}

bool CustomerOffer::AcceptMultiplyByAds(float mult) {
  if (multiplyAccepted_) return false;
  GameController* game = GameController::Current();
  if (!game) {
    engine::Debug::LogError("CustomerOffer: no GameController to pay the multiplied offer to; not accepted");
    return false;
  }
  // Independent of accepted_: this neither needs nor sets a plain accept.
  multiplyAccepted_ = true;
  game->OnOfferMultiplyAccepted(*this, mult);
  return true;
}
