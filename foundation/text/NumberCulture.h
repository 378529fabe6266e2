#pragma once
// NumberCulture: how one language writes the numbers it shows: the text
// between groups of three integer digits and the text before the
// decimals ("1,250.5" in English, "1 250,5" in French with a narrow
// no-break space, "1.250,5" in German). The symbols are the Unicode CLDR
// ones for the locale, with Latin digits, read through ICU.
//
// Everything stored, parsed, sent or logged is written in the invariant
// culture ("," and ".", the C locale), which is also what every formatter
// uses unless it is given a culture. Shown texts take the shown culture:
// one value per engine run, so every engine (every test's included) starts
// invariant; the localizer sets it to the current language's at each
// language change.

#include <string>
#include <string_view>

namespace TarsinExtra {

struct NumberCulture {
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";

  bool operator==(const NumberCulture&) const = default;

  static const NumberCulture& Invariant();
  // The culture of a locale ("fr", "de_CH", "zh_Hans"); the invariant one
  // for an empty or unknown locale.
  static NumberCulture ForLocale(std::string_view locale);

  // The current engine's culture for shown numbers; the invariant one while
  // no engine runs.
  static const NumberCulture& Shown();
  // Sets the current engine's; without an engine, logs an error and keeps
  // nothing.
  static void SetShown(NumberCulture culture);
};

}  // namespace TarsinExtra
