#pragma once
// ShopToolPopup: the tool shop, opened by the game controller (once per
// installation when a locked tool is affordable). For now a popup with its
// title and close button; the tabs, items and the random unlock grow in
// this class.

#include "framework/popups/Popup.h"

class ShopToolPopup : public Vantle::Popup {
 public:
  static constexpr const char* FullTypeName = "ShopToolPopup";
};
