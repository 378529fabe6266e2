#pragma once
// ClientView: the customer view of the won screen. The finished level's
// customers come one after the other with their offer, review and portrait,
// beside the market price range; the last offer, the better one, is reached
// only through a rewarded video.
//
//   "CLIENT 1/3" .. "3/3"  the plain customers (the video offer is not counted)
//   next offer             shown while the offer after this one is plain
//   best offer             shown instead when it is the video offer
//   accept                 pays this offer and opens the sale view
//
// Accepting, at once or after the video, acts once per opening: the view
// hands the sale to the won screen (GameWonUI::ShowSoldView), then pays,
// and ten coins fly from the view to the cash counter. The offers are
// shared with the level root, so they outlive whatever the sale view does
// to the level.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/uikit/AbstractTextSetter.h"
#include "framework/uikit/AnimateView.h"
#include "game/sale/CustomerOffer.h"
#include "game/sale/ProductData.h"

class LevelRoot;

class ClientView : public AnimateView {
 public:
  static constexpr int kCoinCount = 10;
  // The system's text; a translation under this key may replace it, its
  // "{0}" and "{1}" filled as they stand.
  static constexpr const char* kClientOrderFormat = "CLIENT {0}/{1}";
  static constexpr const char* kClientOrderKey = "Sale/ClientOrder";

  engine::Ref<engine::Text> costView;
  engine::Ref<engine::Text> clientOrder;
  engine::Ref<engine::Text> review;
  engine::Ref<TarsinExtra::AbstractTextSetter> marketPriceView;  // two values: min, max
  engine::Ref<engine::Image> clientIcon;
  engine::Ref<engine::GameObject> nextOfferButton;
  engine::Ref<engine::GameObject> bestOfferButton;

  // The level root's final offers: three plain ones, then the video offer.
  std::vector<std::shared_ptr<CustomerOffer>> offers;
  int currentIndex = 0;

  // The offer at currentIndex; null when there is none.
  CustomerOffer* CurrentOffer() const;

  // The open animation, the active level root's offers and market range,
  // customer 1.
  void Open() override;

  void NextOfferClicked() { Next(); }
  void BestOfferClicked();
  void Accept();

  // One customer on, while a later one exists.
  void Next();
  void UpdateView();
  // Hands the current sale to the won screen.
  void OpenSoldView();
  // What OpenSoldView hands over: the product picture (made once per
  // capture, owned by the level root) and the current offer.
  ProductData SaleData();

  // "$" and the price, whole (halves to even), in the money form.
  static std::string PriceText(SecuredDouble price);

 private:
  static LevelRoot* ActiveRoot();
  void PayCurrent();
  void ShowOfferButtons();

  // Accepting (or the best offer's video paying) happened in this opening.
  bool acted_ = false;
  engine::Ref<engine::Sprite> productSprite_;
  engine::Ref<engine::Texture2D> productSpriteSource_;
};
