#pragma once
// SoldView: the sale view after an accepted offer: the product's picture,
// the price, a rewarded video that pays the price once more, and, after
// noThanksDuration seconds of scaled time, "no thanks".
//
// Closing (no thanks, or the doubling paid) starts the next level, which
// destroys the finished level root. So the doubling is paid before the view
// closes, the progress data file is saved at the close (a crash after a sale
// never loses its gold), and the buttons act once per opening: a second tap
// during the close, or a video's late completion, pays nothing and starts
// no second level. The offer is shared, so it stays valid to the end.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/uikit/AnimateView.h"
#include "game/sale/ProductData.h"

class SoldView : public AnimateView {
 public:
  static constexpr int kCoinCount = 10;
  static constexpr float kVideoMultiplier = 2;

  engine::Ref<engine::Image> product;
  engine::Ref<engine::Text> costView;
  engine::Ref<engine::GameObject> nothankView;
  float noThanksDuration = 2;  // seconds, scaled
  ProductData currentData;

  using AnimateView::Open;
  void Open(const ProductData& data);

  void OnVideoClicked();
  // Pays price x (kVideoMultiplier - 1) once, with its coins, then closes.
  void Collect();
  void NoThanks() { Close(); }
  // Once per opening: the view off, the data file saved, the next level.
  void Close() override;

  bool closed() const { return closed_; }

 private:
  bool closed_ = false;
  engine::RoutineHandle noThanksWait_;
};
