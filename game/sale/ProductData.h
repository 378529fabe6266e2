#pragma once
// ProductData: what the sale view shows of one sale: the product's picture
// as a sprite and the accepted offer. It shares the offer with the level
// root, so the view may pay after the level that made it is gone.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/sale/CustomerOffer.h"

struct ProductData {
  engine::Sprite* sprite = nullptr;  // owned by whoever made it from the capture
  std::shared_ptr<CustomerOffer> offer;
};
