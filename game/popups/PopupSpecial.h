#pragma once
// PopupSpecial: offers the special level that is due. It shows the icon of
// the product the game controller has set up and reports the offer to
// analytics; "get it" plays a rewarded video (SpecialLevel) and, once the
// video has paid, closes the popup and starts the level; "no thanks" closes
// it and moves on to the next normal level.
//
// Each of the two acts once per opening, also while the popup is closing,
// so a double tap never skips twice or starts and skips the same level.
// The back key never closes it: that would start the level without the
// video and leave the special-level progress as it was.

#include <any>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/popups/Popup.h"

class PopupSpecial : public Vantle::Popup {
 public:
  static constexpr const char* FullTypeName = "PopupSpecial";

  engine::Ref<engine::Image> avatar;

  // Bound to the accept button.
  void PressGetIt();
  // Bound to the decline button.
  void PressNoThank();

  void Awake() override;
  void OnBeginShow(const std::any& data, bool animated) override;

 private:
  void OnVideoCompleted(unsigned opening);

  // Which opening a video was asked for in: a reward that arrives after
  // the popup has closed and opened again belongs to no offer on screen.
  unsigned opening_ = 0;
};
