/*
 * Creates one row per colour set the first time the popup shows, then positions the list on every
 * showing. OnBeginShow drives the order: rows first, then a forced layout, then the scroll,
 * because the offset is computed from measured heights. Ownership is read from the rows at each
 * opening, so the target moves on as sets are bought.
 */
#include "game/shop/ShopPopup.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/colors/ColorResources.h"
#include "game/shop/ShopItemView.h"

void ShopPopup::BuildItems() {
  if (built_) return;
  // Set before the catalogue lookup, so a build that stops early is not repeated on the next
  // opening.
  built_ = true;
  ColorResources* colors = ColorResources::TryInstance();
  if (!colors) {
    engine::Debug::LogError("ShopPopup: no colour catalogue; the shop stays empty", this);
    return;
  }
  for (ColorSet& set : colors->colorSets) {
    ShopItemView* item = TarsinExtra::ObjectUtils::InstantiatePrefab(itemTemplate, content);
    if (!item) {
      engine::Debug::LogError("ShopPopup: no row template; the shop stays empty", this);
      return;
    }
    item->Setup(set);
    item->gameObject()->SetActive(true);
    items.push_back(item);
  }
  layout = content ? content->gameObject()->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
}

int ShopPopup::ScrollTargetIndex() const {
  if (items.empty()) return 0;
  int first = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]->Owned()) {
      first = static_cast<int>(i);
      break;
    }
  }
  // With 10 rows and desireIndex 2, a first unowned row 4 gives 6, while a first unowned row 9 is
  // held at 9. If every set is owned, first stays 0 and the result is 2.
  return std::min(first + desireIndex, static_cast<int>(items.size()) - 1);
}

float ShopPopup::ScrollYFor(int index) const {
  if (!content || !viewport || index < 0 || index >= static_cast<int>(items.size())) return 0;
  const auto* row = dynamic_cast<const engine::RectTransform*>(items[static_cast<std::size_t>(index)]->transform());
  const float h = row ? row->rect().height() : 0;
  const float s = layout ? layout->spacing : 0;
  // The group's top padding comes before the first row; the scroll never
  // goes past the content's end.
  const float top = layout ? static_cast<float>(layout->padding.top) : 0;
  const float b = static_cast<float>(index);
  // With top padding 10, rows of 100, spacing 20 and a viewport of 300, index 3 gives 10 + 400 +
  // 60 - 300 = 170. Index 0 gives -190, which the clamp raises to 0.
  const float y = top + h * (b + 1) + s * b - viewport->rect().height();
  const float range = content->rect().height() - viewport->rect().height();
  return std::clamp(y, 0.0f, std::max(0.0f, range));
}

void ShopPopup::AutoScroll() {
  if (!content) return;
  // The rows' sizes and the content's height are those of this opening.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  // Momentum left from a drag would otherwise carry the list away from the position set below.
  if (scroll) scroll->StopMovement();
  const engine::Vector2 at = content->anchoredPosition();
  content->SetAnchoredPosition({at.x, ScrollYFor(ScrollTargetIndex())});
}

void ShopPopup::OnBeginShow(const std::any& data, bool animated) {
  Popup::OnBeginShow(data, animated);
  BuildItems();
  AutoScroll();
}
