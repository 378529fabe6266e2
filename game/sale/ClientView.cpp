/*
 * Leads the player through the finished level's offers and sells at the one chosen. Open takes the
 * offers from the active level, Next steps through them, and UpdateView redraws everything from
 * currentIndex. A sale comes either from Accept or from a paid video; both show the sold view and
 * then pay the current offer. The flag acted_ lets one sale through per opening, and the offer's
 * own Accept guards the payment again.
 */
#include "game/sale/ClientView.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "foundation/scene/InstancedAssetsDestroyer.h"
#include "framework/localization/T.h"
#include "game/flow/GameController.h"
#include "game/level/LevelRoot.h"
#include "game/sale/ClientResources.h"
#include "game/screens/CommonUI.h"
#include "game/screens/GameWonUI.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"

namespace {

// Translations are outside text, never read as a format: the markers are
// replaced as they stand.
std::string ReplaceAll(std::string text, std::string_view marker, const std::string& value) {
  // The search resumes behind the inserted value, so a value that contains the marker is not
  // replaced again and the loop ends.
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
    text.replace(at, marker.size(), value);
  return text;
}

std::string ClientOrderText(int customer, int customers) {
  const std::string format = T::_(ClientView::kClientOrderKey).value_or(ClientView::kClientOrderFormat);
  return ReplaceAll(ReplaceAll(format, "{0}", std::to_string(customer)), "{1}", std::to_string(customers));
}

// A review is a key of the review texts; one without a translation shows as given.
std::string ReviewText(const std::string& expression) {
  if (expression.empty()) return {};
  return T::_(expression).value_or(expression);
}

std::string WholeText(SecuredDouble value) { return value.Round().ToString(); }

}  // namespace

std::string ClientView::PriceText(SecuredDouble price) {
  // Appended, not "$" + text: that form trips GCC 12's -Wrestrict at -O3
  // (a false positive in libstdc++).
  std::string text = "$";
  text += WholeText(price);
  return text;
}

LevelRoot* ClientView::ActiveRoot() {
  const GameController* game = GameController::Current();
  return game ? game->activeRoot.get() : nullptr;
}

// Null covers an empty list as well as an index out of range, and UpdateView then shows empty
// texts.
CustomerOffer* ClientView::CurrentOffer() const {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(offers.size())) return nullptr;
  return offers[static_cast<std::size_t>(currentIndex)].get();
}

// ---- Opening and showing ------------------------------------------------------------

void ClientView::Open() {
  AnimateView::Open();
  // The view is used again for later levels, so the mark of the last sale has to go.
  acted_ = false;
  const LevelRoot* root = ActiveRoot();
  if (!root) engine::Debug::LogError("ClientView: no level in play; no offers to show", this);
  // The list is copied but the offers are shared, so accepting one here marks the level's own
  // offer as well.
  offers = root ? root->finalOffers() : std::vector<std::shared_ptr<CustomerOffer>>{};
  if (marketPriceView && root)
    marketPriceView->Set(WholeText(root->finalMarketMinPrice()), WholeText(root->finalMarketMaxPrice()));
  currentIndex = 0;
  UpdateView();
}

void ClientView::UpdateView() {
  const CustomerOffer* offer = CurrentOffer();
  if (costView) costView->text = offer ? PriceText(offer->price) : std::string();
  // The video offer is not a customer of its own.
  const int customers = std::max(0, static_cast<int>(offers.size()) - 1);
  if (clientOrder) clientOrder->text = ClientOrderText(currentIndex + 1, customers);
  if (clientIcon) {
    const ClientResources* clients = ClientResources::TryInstance();
    clientIcon->sprite = clients ? clients->GetRandomClient(currentIndex) : nullptr;
  }
  if (review) review->text = offer ? ReviewText(offer->expression) : std::string();
  ShowOfferButtons();
}

void ClientView::ShowOfferButtons() {
  bool best = false;
  bool next = false;
  if (!offers.empty()) {
    // Looks one offer ahead, clamped to the last. With three ordinary offers and the video offer,
    // index 0 looks at 1 and shows "next", index 2 looks at 3 and shows the video button, and
    // index 3 stays on 3.
    const std::size_t after = std::min(static_cast<std::size_t>(std::max(currentIndex + 1, 0)), offers.size() - 1);
    const CustomerOffer* following = offers[after].get();
    best = following && following->isAds;
    next = !best;
  }
  if (bestOfferButton) bestOfferButton->SetActive(best);
  if (nextOfferButton) nextOfferButton->SetActive(next);
  if (best) Analytics::ButtonRewardShown(RewardVideoType::BestOffer);
}

void ClientView::Next() {
  // The size becomes an int before the subtraction; unsigned, an empty list would wrap to a huge
  // number and let the index advance.
  if (currentIndex > static_cast<int>(offers.size()) - 2) return;
  ++currentIndex;
  UpdateView();
}

// ---- Selling ----------------------------------------------------------------------------

void ClientView::Accept() {
  if (acted_) return;
  // Set before the view is hidden and the sale shown, so a second tap or a late video reward finds
  // the sale already made.
  acted_ = true;
  gameObject()->SetActive(false);
  OpenSoldView();
  PayCurrent();
}

void ClientView::BestOfferClicked() {
  // The flag is only tested here and set once the video has paid, so after an unpaid video the
  // player can still accept the offer on screen.
  if (acted_) return;
  engine::Ref<ClientView> self(this);
  // Without a video the mediation layer shows its alert and nothing changes.
  Mediation::ShowRewardedVideoIfAvailable(
      RewardVideoType::BestOffer,
      [self] {
        // Checked again because the view may have gone, or Accept may have sold the piece, while
        // the video was running.
        if (!self || self->acted_) return;
        self->acted_ = true;
        // The button shows while the video offer is the next one, so this step makes it current.
        // It has to come before the two calls below, which both work on currentIndex.
        self->Next();
        self->OpenSoldView();
        self->PayCurrent();
      },
      nullptr);
}

void ClientView::PayCurrent() {
  const std::size_t index = static_cast<std::size_t>(std::max(currentIndex, 0));
  const std::shared_ptr<CustomerOffer> offer = index < offers.size() ? offers[index] : nullptr;
  // A second payment of the same offer pays nothing and flies nothing.
  if (!offer || !offer->Accept()) return;
  if (CommonUI* common = CommonUI::Current())
    common->SpawnFlyingCash(offer->price, kCoinCount, transform()->position(), false, false);
}

ProductData ClientView::SaleData() {
  ProductData data;
  const std::size_t index = static_cast<std::size_t>(std::max(currentIndex, 0));
  data.offer = index < offers.size() ? offers[index] : nullptr;
  LevelRoot* root = ActiveRoot();
  engine::Texture2D* capture = root ? root->finalCapture() : nullptr;
  // This check covers a missing level too, so root can be used below without another test. The
  // sale then goes on with the offer alone.
  if (!capture) return data;
  // The sprite is kept for as long as the capture is the same; another level's capture gets a
  // sprite of its own.
  if (!productSprite_ || productSpriteSource_.get() != capture) {
    // The picture belongs to the level, so it goes with the level's capture.
    auto* owner = root->gameObject()->GetComponent<InstancedAssetsDestroyer>();
    if (!owner) owner = root->gameObject()->AddComponent<InstancedAssetsDestroyer>();
    productSprite_ = owner->AddObject(engine::Sprite::Create(capture));
    productSpriteSource_ = capture;
  }
  data.sprite = productSprite_.get();
  return data;
}

// Reads the offer at currentIndex, so the index must be final before this call. A missing won
// screen is logged and does not stop the payment that follows.
void ClientView::OpenSoldView() {
  const ProductData data = SaleData();
  if (GameWonUI* won = GameWonUI::Current())
    won->ShowSoldView(data);
  else
    engine::Debug::LogError("ClientView: no won screen to show the sale on", this);
}
