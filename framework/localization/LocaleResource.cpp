/*
 * Reads a language's table from the asset and answers lookups by key. Get builds the key map on
 * its first call; the map holds index pairs into the categories, not pointers, so it must be
 * dropped with InvalidateEntries after an edit.
 */
#include "framework/localization/LocaleResource.h"

#include <array>

#include "foundation/logging/Logger.h"

namespace {

using Kind = BindingData::Kind;

constexpr std::array<std::pair<std::string_view, Kind>, 9> kKinds = {{
    {"Text", Kind::Text},
    {"Asset", Kind::Asset},
    {"Float", Kind::Float},
    {"Vector2", Kind::Vector2},
    {"Vector3", Kind::Vector3},
    {"Vector4", Kind::Vector4},
    {"Color", Kind::Color},
    {"Bool", Kind::Bool},
    {"Int", Kind::Int},
}};

// A missing kind means Text. Names must match the table exactly, so "int" is reported as unknown
// while "Int" is accepted.
void ReadData(engine::JsonReader& in, BindingData& out) {
  std::string kind = "Text";
  in.Optional("kind", kind);
  bool known = false;
  for (const auto& [name, value] : kKinds) {
    if (name == kind) {
      out.kind = value;
      known = true;
    }
  }
  if (!known) in.Member("kind").Fail("unknown kind '" + kind + "'");
  in.Optional("text", out.text);
}

}  // namespace

const LocaleEntry* LocaleResource::Category::operator[](std::string_view key) const {
  for (const LocaleEntry& entry : translations)
    if (entry.key == key) return &entry;
  // Scans only this category and does not use the key map, so it sees edits at once.
  return nullptr;
}

void LocaleResource::Category::Set(std::string_view key, const LocaleEntry& entry) {
  for (LocaleEntry& existing : translations) {
    if (existing.key == key) {
      existing.CopyFrom(entry);
      return;
    }
  }
  LocaleEntry added;
  // The key comes from the argument; entry.key is ignored here, just as CopyFrom leaves the
  // existing key alone.
  added.key = std::string(key);
  added.data = entry.data.Clone();
  translations.push_back(std::move(added));
}

const LocaleEntry* LocaleResource::Get(std::string_view key) const {
  if (!entries_) BuildEntries();
  const auto it = entries_->find(key);
  if (it == entries_->end()) return nullptr;
  const auto [c, t] = it->second;
  // Keeps a position from an outdated map from reading past a shortened table. It cannot tell that
  // another entry has moved into that position, hence the need for InvalidateEntries.
  if (c >= categories.size() || t >= categories[c].translations.size()) return nullptr;
  // Points into the vector, so adding or removing translations can invalidate it.
  return &categories[c].translations[t];
}

void LocaleResource::BuildEntries() const {
  entries_.emplace();
  for (std::size_t c = 0; c < categories.size(); ++c) {
    const auto& translations = categories[c].translations;
    // Categories are walked in order, so a key at both {0, 4} and {1, 0} keeps {0, 4}.
    for (std::size_t t = 0; t < translations.size(); ++t) {
      // A repeated key keeps its first entry: one bad line of a table must
      // not take every other translation of the language with it.
      if (!entries_->emplace(translations[t].key, Position{c, t}).second)
        Logger::Error("LocaleResource", "Key {0} stands twice in the {1} table; the first entry is kept",
                      translations[t].key, ToString(language));
    }
  }
}

void ReadAsset(engine::JsonReader& in, LocaleEntry& out) {
  in.Field("key", out.key);
  // "data" takes precedence: when it is present, a "text" beside it is not read.
  if (in.Has("data")) {
    engine::JsonReader data = in.Member("data");
    ReadData(data, out.data);
  } else {
    out.data.kind = Kind::Text;
    in.Field("text", out.data.text);
  }
}

void ReadAsset(engine::JsonReader& in, LocaleResource::Category& out) {
  in.Field("name", out.name);
  in.Optional("translations", out.translations);
}

void ReadAsset(engine::JsonReader& in, LocaleResource& out) {
  in.Field("language", out.language);
  in.Optional("categories", out.categories);
}
