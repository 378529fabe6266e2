/*
 * Keeps a chosen index in step with a caption and builds or tears down the popup list. A click
 * reaches Show, which creates a blocker under the root canvas and a list under the dropdown; a
 * click on a row comes back through OnItemChosen, one on the blocker goes straight to Hide. The
 * handle list_ doubles as the open flag, so it must be reset whenever the list goes.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

namespace engine {

namespace {

// Open lists draw over every ordinary canvas; the blocker right under them.
constexpr int kListSortingOrder = 30000;

Canvas* OwnCanvas(GameObject* go, int sortingOrder) {
  auto* canvas = go->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

}  // namespace

int Dropdown::Clamp(int value) const {
  if (options.empty()) return 0;
  // With three options 7 becomes 2 and -1 becomes 0.
  return Mathf::Clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
  const int clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  RefreshShownValue();
  // Raised last, so listeners find the new value and caption already in place.
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = Clamp(value);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.get();
  if (!caption) return;
  // Clamped again because options is public and may have shrunk since value_ was set; value_
  // itself is left as it is.
  caption->text = options.empty() ? std::string() : options[static_cast<std::size_t>(Clamp(value_))].text;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (expanded()) {
    Hide();
    return;
  }
  // Only clicks are checked here; calling Show directly opens the list even when interactable is
  // off.
  if (interactable && CanvasGroup::AllowsInteraction(gameObject())) Show();
}

void Dropdown::Show() {
  auto* self = ComponentCast<RectTransform>(transform());
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (expanded() || options.empty() || !self || !canvas) return;

  // The blocker covers the whole root canvas, under the list.
  RectTransform* blocker = Filling("Blocker", canvas->rootCanvas()->transform());
  OwnCanvas(blocker->gameObject(), kListSortingOrder - 1);
  AddImage(blocker, Color::clear);
  blocker->gameObject()->AddComponent<DropdownBlocker>(this);
  blocker_ = blocker->gameObject();

  const float height = itemHeight * static_cast<float>(options.size());
  RectTransform* list = MakeRect("Dropdown List", self, {0, 0}, {1, 0}, Vector2::zero, {0, height});
  // With the pivot on its top edge the list hangs down from the dropdown's bottom edge, to which
  // it is anchored.
  list->SetPivot({0.5f, 1});
  OwnCanvas(list->gameObject(), kListSortingOrder);
  AddImage(list, itemColor);
  list_ = list->gameObject();

  for (std::size_t i = 0; i < options.size(); ++i) {
    const int index = static_cast<int>(i);
    RectTransform* item = NewRect("Item " + std::to_string(i) + ": " + options[i].text, list);
    // Row 2 at the default height of 90 starts 180 below the list's top. The anchors are then
    // stretched across x so that the row takes the list's width.
    item->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, itemHeight * static_cast<float>(i), itemHeight);
    item->SetAnchors({0, item->anchorMin().y}, {1, item->anchorMax().y});
    item->SetSizeDelta({0, itemHeight});
    AddImage(item, index == value_ ? selectedItemColor : itemColor);
    item->gameObject()->AddComponent<DropdownItem>(this, index);

    RectTransform* label = Filling("Label", item);
    label->SetOffsetMin({20, 0});
    label->SetOffsetMax({-20, 0});
    AddLabel(label, options[i].text, itemFontSize, itemTextColor, itemFont)->alignment = TextAnchor::MiddleLeft;
  }
}

void Dropdown::Hide() {
  // Deferred: the click that closes the list is still being delivered to it.
  for (Ref<GameObject>* part : {&list_, &blocker_}) {
    if (GameObject* go = part->get()) {
      go->SetActive(false);
      Destroy(go);
    }
    // Resetting the handle makes expanded() report closed at once, before the object is really
    // gone.
    part->Reset();
  }
}

void Dropdown::OnItemChosen(int index) {
  // Closing comes first, so onValueChanged listeners see a closed dropdown. Choosing the current
  // option closes the list without an event.
  Hide();
  SetValue(index);
}

void DropdownItem::OnPointerClick(const PointerEventData&) {
  if (Dropdown* owner = owner_.get()) owner->OnItemChosen(index_);
}

void DropdownBlocker::OnPointerClick(const PointerEventData&) {
  if (Dropdown* owner = owner_.get()) owner->Hide();
}

}  // namespace engine
