/*
 * Keeps item flags and group selections in PlayerPrefs, under keys built from DataKey plus a
 * suffix. Nothing is cached here, so each getter reads the store again.
 */
#include "framework/uikit/ContentItems.h"

#include "engine/prefs/PlayerPrefs.h"

namespace TarsinExtra {
namespace {

// A key that was never written reads as 0, so the flag is false.
bool Flag(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0) > 0; }
void SetFlag(const std::string& key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

}  // namespace

// The preset wins over the store, which is not even read then.
bool ContentItem::IsUnlocked() const { return preUnlocked || Flag(DataKey() + "_unlock"); }
void ContentItem::SetIsUnlocked(bool value) const {
  if (!preUnlocked) SetFlag(DataKey() + "_unlock", value);
}

bool ContentItem::IsBought() const { return preBought || Flag(DataKey() + "_bought"); }
void ContentItem::SetIsBought(bool value) const {
  if (!preBought) SetFlag(DataKey() + "_bought", value);
}

bool ContentItem::IsNew() const { return Flag(DataKey() + "_new"); }
void ContentItem::SetIsNew(bool value) const { SetFlag(DataKey() + "_new", value); }

std::string ContentGroup::SelectString() const { return engine::PlayerPrefs::GetString(DataKey() + "_select"); }
void ContentGroup::SetSelectString(const std::string& value) const {
  engine::PlayerPrefs::SetString(DataKey() + "_select", value);
}

std::vector<std::string> ContentGroup::SelectedIds() const {
  const std::string stored = SelectString();
  std::vector<std::string> ids;
  // Without this check the loop would return one empty identifier for an empty selection.
  if (stored.empty()) return ids;
  std::size_t start = 0;
  while (true) {
    // For "a;b" the first pass finds 1, stores "a" and starts again at 2; the second finds no
    // separator, stores "b" and returns.
    const std::size_t end = stored.find(';', start);
    ids.push_back(stored.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return ids;
    start = end + 1;
  }
}

}  // namespace TarsinExtra
