/*
 * Looks up localised text and values by key, in the current language with English behind it or in
 * the English table alone; the first call may load the Localizer and so choose the language.
 */
#include "framework/localization/T.h"

#include "framework/localization/Localizer.h"

namespace {

const LocaleEntry* DefaultEntry(std::string_view key) {
  const Localizer* localizer = Localizer::Instance();
  // Both the localizer and its English table can be null.
  const LocaleResource* table = localizer ? localizer->Default() : nullptr;
  return table ? table->Get(key) : nullptr;
}

}  // namespace

std::optional<std::string> T::_(std::string_view key) {
  const LocaleEntry* entry = Localizer::Get(key);
  if (!entry) return std::nullopt;
  return entry->data.text;
}

std::optional<std::string> T::_D(std::string_view key) {
  const LocaleEntry* entry = DefaultEntry(key);
  if (!entry) return std::nullopt;
  return entry->data.text;
}

BindingValue T::D(std::string_view key) {
  const LocaleEntry* entry = DefaultEntry(key);
  return entry ? entry->Value() : BindingValue();
}
