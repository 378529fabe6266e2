#pragma once
// Localizer: the configuration asset "Localization/Localizer" that lists
// the translation tables, one per language. Loaded on first use of
// Instance, which then chooses the language from the device: its system
// language when a table exists for it, else (for ChineseTraditional) a
// ChineseSimplified table, else English. The language last set is written
// to the preference "__current_language__" but never read back: each
// launch follows the device.
//
// Every language change, to the same language included, sets the engine's
// shown culture to the language's (NumberCulture.h: "1 250" in French,
// "1,250" in English and Chinese), then dispatches LanguageChanged on the
// framework's EventDispatcher.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/localization/LocaleResource.h"
#include "framework/localization/SystemLanguage.h"

class Localizer {
 public:
  static constexpr bool PersistSetting = false;
  static constexpr std::string_view LanguagePrefKey = "__current_language__";

  std::vector<LocaleResource> resources;

  // The asset with its language chosen, or null when it could not be loaded.
  static Localizer* Instance();
  static void Initialize() { Instance(); }
  // Installs an asset as if it had been loaded (and chooses its language).
  static Localizer* SetInstanceForTests(std::unique_ptr<Localizer> asset);
  static void ResetForTests();

  // The language stored by the last change (of any run), if any; start-up
  // never reads it.
  static std::optional<SystemLanguage> PrefLanguage();

  // The entry of the current table for the key, else of the English one.
  static const LocaleEntry* Get(std::string_view key);

  SystemLanguage Language() const { return language_; }
  void SetLanguage(SystemLanguage language);
  bool Supported(SystemLanguage language) const { return Get(language) != nullptr; }
  std::vector<SystemLanguage> SupportedLanguages() const;
  const LocaleResource* Default() const { return default_; }
  const LocaleResource* Current() const { return current_; }
  // The first table of the language, or null.
  const LocaleResource* Get(SystemLanguage language) const;

 private:
  void ChooseLanguage();
  const LocaleEntry* Lookup(std::string_view key) const;

  SystemLanguage language_ = SystemLanguage::English;
  const LocaleResource* default_ = nullptr;
  const LocaleResource* current_ = nullptr;

  static inline std::unique_ptr<Localizer> instance_;
  static inline bool loadFailed_ = false;
};

void ReadAsset(engine::JsonReader& in, Localizer& out);
