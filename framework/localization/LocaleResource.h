#pragma once
// The translation table of one language: categories of entries, each a key
// and a constant value (usually a text). A key stands once in a whole
// table; lookups go through a key map built on first use and kept.
//
// In the Localizer asset an entry reads
//   {"key": "Time/Hour", "text": " hour "}
// or, for a value of another kind, {"key": ..., "data": {"kind": "Int", "text": "3"}}.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/JsonReader.h"
#include "framework/binding/BindingData.h"
#include "framework/localization/SystemLanguage.h"

class LocaleEntry {
 public:
  std::string key;
  BindingData data;

  BindingValue Value() const { return data.Value(); }
  void CopyFrom(const LocaleEntry& other) { data.CopyFrom(other.data); }
};

class LocaleResource {
 public:
  class Category {
   public:
    std::string name;
    std::vector<LocaleEntry> translations;

    std::vector<LocaleEntry>& Translations() { return translations; }
    // The first translation with this key, or null.
    const LocaleEntry* operator[](std::string_view key) const;
    // Copies the entry's data into the translation with its key, or appends
    // a new translation with that key. For editing tools; the owning
    // resource's key map must be rebuilt afterwards (InvalidateEntries).
    void Set(std::string_view key, const LocaleEntry& entry);
  };

  SystemLanguage language = SystemLanguage::English;
  std::vector<Category> categories;

  bool Contains(std::string_view key) const { return Get(key) != nullptr; }
  const LocaleEntry* Get(std::string_view key) const;
  std::vector<Category>& Categories() { return categories; }
  const std::vector<Category>& Categories() const { return categories; }
  void InvalidateEntries() { entries_.reset(); }

 private:
  using Position = std::pair<std::size_t, std::size_t>;  // category, translation
  void BuildEntries() const;

  mutable std::optional<std::map<std::string, Position, std::less<>>> entries_;
};

void ReadAsset(engine::JsonReader& in, LocaleEntry& out);
void ReadAsset(engine::JsonReader& in, LocaleResource::Category& out);
void ReadAsset(engine::JsonReader& in, LocaleResource& out);
