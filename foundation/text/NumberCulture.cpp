/*
 * Reads a locale's separators from ICU and keeps the shown culture as a service of the running
 * engine. SetShown adds that service at its first call and overwrites its value afterwards; Shown
 * reads it, and falls back to the invariant culture when the engine or the service is absent.
 */
#include "foundation/text/NumberCulture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace TarsinExtra {
namespace {

// The engine's service holding its shown culture.
struct ShownCulture {
  NumberCulture culture;
};

std::string Symbol(const icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
  std::string text;
  symbols.getSymbol(which).toUTF8String(text);
  return text;
}

}  // namespace

const NumberCulture& NumberCulture::Invariant() {
  static const NumberCulture invariant;
  return invariant;
}

NumberCulture NumberCulture::ForLocale(std::string_view locale) {
  if (locale.empty()) return Invariant();
  // Latin digits whatever the locale's own numbering system, so the
  // separators match the digits we write.
  const std::string name = std::string(locale) + "@numbers=latn";
  // ICU calls return at once when the status passed in already holds a failure, so it must start
  // at zero.
  UErrorCode status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols symbols(icu::Locale(name.c_str()), status);
  // U_FAILURE is true for errors only; ICU's warnings pass.
  if (U_FAILURE(status)) return Invariant();
  NumberCulture culture;
  culture.groupSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
  culture.decimalSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
  // An empty separator would run digits together, with 1.5 shown as 15.
  if (culture.groupSeparator.empty() || culture.decimalSeparator.empty()) return Invariant();
  return culture;
}

const NumberCulture& NumberCulture::Shown() {
  const engine::Engine* engine = engine::Engine::TryGet();
  const ShownCulture* shown = engine ? engine->FindService<ShownCulture>() : nullptr;
  // The reference leads into the service, so a later SetShown changes what its holder reads.
  return shown ? shown->culture : Invariant();
}

void NumberCulture::SetShown(NumberCulture culture) {
  engine::Engine* engine = engine::Engine::TryGet();
  if (!engine) {
    engine::Debug::LogError("NumberCulture: no engine runs, so there is no shown culture to set");
    return;
  }
  if (ShownCulture* shown = engine->FindService<ShownCulture>()) {
    shown->culture = std::move(culture);
    return;
  }
  engine->AddService(std::make_shared<ShownCulture>(ShownCulture{std::move(culture)}));
}

}  // namespace TarsinExtra
