#pragma once
// CustomerOffer: one customer's offer for the finished product of a level.
// The level root makes four at completion (three plain, one behind a
// rewarded video) and owns them; a view that must outlive a level change
// (the sale view pays and then starts the next level) shares ownership
// through the shared_ptr the root hands out, so an offer is never used
// after its level is gone.
//
// Each payment is made at most once: Accept pays the price, and
// AcceptMultiplyByAds pays price x (mult - 1) on top when the sale is
// multiplied by a video. A second call of either pays nothing and says so.

#include <string>

#include "framework/secured/SecuredDouble.h"

class CustomerOffer {
 public:
  // The review text is picked for the price (OffersConfig::GetRandomExpression).
  explicit CustomerOffer(SecuredDouble price, bool isAds = false);
  // As above, with a given review (no pick); for tests and the debug overlay.
  CustomerOffer(SecuredDouble price, bool isAds, std::string expression);

  SecuredDouble price;
  bool isAds = false;
  std::string expression;  // a review key (see OffersConfig), "" for none

  bool accepted() const { return accepted_; }
  bool multiplyAccepted() const { return multiplyAccepted_; }

  // False when already accepted; otherwise marks the offer and pays the
  // price through GameController::OnOfferAccepted. Without a game
  // controller nothing is paid or marked (an error says so), so a later
  // call can still pay.
  bool Accept();
  // False when already done; otherwise marks it and pays price x (mult - 1)
  // through GameController::OnOfferMultiplyAccepted (as Accept without one).
  bool AcceptMultiplyByAds(float mult);

 private:
  bool accepted_ = false;
  bool multiplyAccepted_ = false;
};
