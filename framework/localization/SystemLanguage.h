#pragma once
// The device's system languages by the platform's numbering (English 10,
// Chinese 6, ChineseSimplified 40, ChineseTraditional 41, Unknown 42), and
// where the desktop reads the device's language from: the locale in the
// environment variable LANG ("fr_FR.UTF-8", "zh_TW"), English when LANG
// is unset, empty, "C" or "POSIX".

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/resources/JsonReader.h"

enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

// The member's name ("ChineseSimplified"); a number without a member as text.
std::string ToString(SystemLanguage language);
std::span<const engine::EnumName<SystemLanguage>> AssetEnumNames(SystemLanguage);

// The language of a POSIX locale name: its language code, with the region
// or script telling the two Chinese scripts apart (zh_TW, zh_HK, zh_MO and
// zh_Hant are traditional; zh_CN, zh_SG and zh_Hans simplified; a bare zh
// is Chinese). No locale, "C" and "POSIX" are English; a code outside the
// table is Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The locale name of a language for its conventions ("fr", "zh_Hans",
// "zh_Hant"); empty for Unknown and numbers without a member.
std::string LocaleName(SystemLanguage language);

class DeviceLanguage {
 public:
  // The language set for tests, else the one LANG names.
  static SystemLanguage Get();
  static void SetForTests(std::optional<SystemLanguage> language) { override_ = language; }

 private:
  static inline std::optional<SystemLanguage> override_;
};
