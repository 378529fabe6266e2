#pragma once
// Content items and groups: unlockable, purchasable items with a "new"
// mark, and groups of them with a stored selection, all kept in the
// preference store under the item's or group's data key. The game carries
// this kit but uses none of it.
//
// Item entries (integers, above 0 meaning true): key + "_unlock",
// key + "_bought", key + "_new". Group entry: key + "_select", the selected
// items' identifiers joined by ";".

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace TarsinExtra {

class ContentItem {
 public:
  std::string contentID;
  bool preUnlocked = false;
  bool preBought = false;
  int unlockLevel = 0;
  int buyCost = 0;
  std::string displayName;
  engine::Ref<engine::Sprite> displayIcon;

  virtual ~ContentItem() = default;

  std::string DataKey() const { return "_content_" + contentID; }

  bool IsUnlocked() const;
  // Ignored while preUnlocked.
  void SetIsUnlocked(bool value) const;
  bool IsBought() const;
  // Ignored while preBought.
  void SetIsBought(bool value) const;
  bool IsNew() const;
  void SetIsNew(bool value) const;
  // New, unlocked and not bought.
  bool IsReallyNew() const { return IsNew() && IsUnlocked() && !IsBought(); }
};

class ContentGroup {
 public:
  std::string groupID;
  bool isMultipleSelect = false;

  virtual ~ContentGroup() = default;

  std::string DataKey() const { return "_contentgroup_" + groupID; }
  std::string SelectString() const;
  void SetSelectString(const std::string& value) const;
  // The stored identifiers in order; empty when nothing is stored.
  std::vector<std::string> SelectedIds() const;
};

// A group over one item type.
template <class TItem>
class ContentGroupOf : public ContentGroup {
 public:
  using Item = std::shared_ptr<TItem>;

  std::vector<Item> items;

  // Each stored identifier mapped to the first item with it (null when no
  // item has it); only the last one unless isMultipleSelect.
  std::vector<Item> SelectedContents() const {
    std::vector<Item> selected;
    for (const std::string& id : SelectedIds()) selected.push_back(Find(id));
    if (!isMultipleSelect && selected.size() > 1) selected.erase(selected.begin(), selected.end() - 1);
    return selected;
  }
  // Stores the identifiers of the items that are set.
  void SetSelectedContents(const std::vector<Item>& selection) const {
    std::string joined;
    for (const Item& item : selection) {
      if (!item) continue;
      if (!joined.empty()) joined += ';';
      joined += item->contentID;
    }
    SetSelectString(joined);
  }
  Item SelectedContent() const {
    const std::vector<Item> selected = SelectedContents();
    return selected.empty() ? nullptr : selected.back();
  }
  // Replaces the last selected item, or adds it when none is selected.
  void SetSelectedContent(const Item& item) const {
    std::vector<Item> selected = SelectedContents();
    if (selected.empty()) {
      selected.push_back(item);
    } else {
      selected.back() = item;
    }
    SetSelectedContents(selected);
  }
  std::vector<Item> ToggleSelection(const Item& item) const {
    std::vector<Item> selected = SelectedContents();
    auto at = std::find(selected.begin(), selected.end(), item);
    if (at != selected.end()) {
      selected.erase(at);
    } else {
      selected.push_back(item);
    }
    SetSelectedContents(selected);
    return selected;
  }

 private:
  Item Find(const std::string& id) const {
    for (const Item& item : items)
      if (item && item->contentID == id) return item;
    return nullptr;
  }
};

}  // namespace TarsinExtra
