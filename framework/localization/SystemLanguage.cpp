/*
 * Maps between SystemLanguage values, their names and the codes of POSIX locales. The name table
 * serves ToString and AssetEnumNames; the code table is read in both directions, by
 * SystemLanguageFromLocale from code to language and by LocaleName from language to code. Chinese
 * is treated apart, because its script is decided by what follows the code. DeviceLanguage::Get
 * passes LANG through the same parser unless a test has set a language.
 */
#include "framework/localization/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace {

using L = SystemLanguage;

// A new enum member needs a row here and a larger array size; without a row ToString gives its
// number.
constexpr std::array<engine::EnumName<L>, 43> kNames = {{
    {"Afrikaans", L::Afrikaans},   {"Arabic", L::Arabic},
    {"Basque", L::Basque},         {"Belarusian", L::Belarusian},
    {"Bulgarian", L::Bulgarian},   {"Catalan", L::Catalan},
    {"Chinese", L::Chinese},       {"Czech", L::Czech},
    {"Danish", L::Danish},         {"Dutch", L::Dutch},
    {"English", L::English},       {"Estonian", L::Estonian},
    {"Faroese", L::Faroese},       {"Finnish", L::Finnish},
    {"French", L::French},         {"German", L::German},
    {"Greek", L::Greek},           {"Hebrew", L::Hebrew},
    {"Hungarian", L::Hungarian},   {"Icelandic", L::Icelandic},
    {"Indonesian", L::Indonesian}, {"Italian", L::Italian},
    {"Japanese", L::Japanese},     {"Korean", L::Korean},
    {"Latvian", L::Latvian},       {"Lithuanian", L::Lithuanian},
    {"Norwegian", L::Norwegian},   {"Polish", L::Polish},
    {"Portuguese", L::Portuguese}, {"Romanian", L::Romanian},
    {"Russian", L::Russian},       {"SerboCroatian", L::SerboCroatian},
    {"Slovak", L::Slovak},         {"Slovenian", L::Slovenian},
    {"Spanish", L::Spanish},       {"Swedish", L::Swedish},
    {"Thai", L::Thai},             {"Turkish", L::Turkish},
    {"Ukrainian", L::Ukrainian},   {"Vietnamese", L::Vietnamese},
    {"ChineseSimplified", L::ChineseSimplified}, {"ChineseTraditional", L::ChineseTraditional},
    {"Unknown", L::Unknown},
}};

// One row of the code table. Rows that share a language are in order of preference, because
// LocaleName takes the first: "he" stands before "iw", and Norwegian is written as "nb".
struct Code {
  std::string_view code;
  L language;
};

// ISO 639 codes, with the older ones some systems still report.
constexpr Code kCodes[] = {
    {"af", L::Afrikaans}, {"ar", L::Arabic},     {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian}, {"ca", L::Catalan},    {"zh", L::Chinese},       {"cs", L::Czech},
    {"da", L::Danish},    {"nl", L::Dutch},      {"en", L::English},       {"et", L::Estonian},
    {"fo", L::Faroese},   {"fi", L::Finnish},    {"fr", L::French},        {"de", L::German},
    {"el", L::Greek},     {"he", L::Hebrew},     {"iw", L::Hebrew},        {"hu", L::Hungarian},
    {"is", L::Icelandic}, {"id", L::Indonesian}, {"in", L::Indonesian},    {"it", L::Italian},
    {"ja", L::Japanese},  {"ko", L::Korean},     {"lv", L::Latvian},       {"lt", L::Lithuanian},
    {"nb", L::Norwegian}, {"nn", L::Norwegian},  {"no", L::Norwegian},     {"pl", L::Polish},
    {"pt", L::Portuguese}, {"ro", L::Romanian},  {"ru", L::Russian},       {"sh", L::SerboCroatian},
    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
    {"sl", L::Slovenian}, {"es", L::Spanish},    {"sv", L::Swedish},       {"th", L::Thai},
    {"tr", L::Turkish},   {"uk", L::Ukrainian},  {"vi", L::Vietnamese},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because std::tolower is undefined for the negative values a
  // plain char can hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The region or script parts of what follows the code ("_TW.UTF-8", "-Hant-HK").
L ChineseOf(std::string_view rest) {
  // start sits on a separator at each turn, and the part runs to the next one: "_TW.UTF-8" gives
  // "tw" first and returns at once. Searching from start + 1 keeps the loop moving when two
  // separators adjoin.
  std::size_t start = 0;
  while (start < rest.size()) {
    const std::size_t end = std::min(rest.find_first_of("_-.@", start + 1), rest.size());
    const char separator = rest[start];
    const std::string part = Lower(rest.substr(start + 1, end - start - 1));
    if (separator != '.') {  // the codeset says nothing of the script
      if (part == "tw" || part == "hk" || part == "mo" || part == "hant") return L::ChineseTraditional;
      // The first part that matches decides, so "_Hans_HK" is simplified although "hk" alone means
      // traditional.
      if (part == "cn" || part == "sg" || part == "hans") return L::ChineseSimplified;
    }
    start = end;
  }
  return L::Chinese;
}

}  // namespace

std::string ToString(SystemLanguage language) {
  for (const auto& n : kNames)
    if (n.value == language) return std::string(n.name);
  return std::to_string(static_cast<int>(language));
}

std::span<const engine::EnumName<SystemLanguage>> AssetEnumNames(SystemLanguage) { return kNames; }

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // "language[_territory][.codeset][@modifier]"; the modifier may name a script.
  const std::size_t codeEnd = locale.find_first_of("_-.@");
  // Without a separator codeEnd is npos and substr takes the whole name, so "fr" and "fr_FR.UTF-8"
  // both give "fr".
  const std::string code = Lower(locale.substr(0, codeEnd));
  // The codeset is already cut off here, so "C.UTF-8" counts as "C" too.
  if (code.empty() || code == "c" || code == "posix") return L::English;
  // The rest keeps its leading separator, which ChineseOf relies on. The npos case is split off
  // because substr would throw for a start past the end.
  const std::string_view rest = codeEnd == std::string_view::npos ? std::string_view{} : locale.substr(codeEnd);
  if (code == "zh") return ChineseOf(rest);
  for (const Code& c : kCodes)
    if (c.code == code) return c.language;
  return L::Unknown;
}

std::string LocaleName(SystemLanguage language) {
  // The two scripts have no row in kCodes, so they are named here; plain Chinese gets "zh" from
  // the table.
  if (language == L::ChineseSimplified) return "zh_Hans";
  if (language == L::ChineseTraditional) return "zh_Hant";
  // The first code of the table: the current one where a language has two.
  for (const Code& c : kCodes)
    if (c.language == language) return std::string(c.code);
  return {};
}

SystemLanguage DeviceLanguage::Get() {
  if (override_) return *override_;
  const char* lang = std::getenv("LANG");
  // A string_view must not be built from a null pointer, so an unset LANG is passed on as an empty
  // name.
  return SystemLanguageFromLocale(lang ? std::string_view(lang) : std::string_view{});
}
