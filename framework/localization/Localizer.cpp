/*
 * Loads the translation asset on demand, picks a language and answers key lookups. Instance hands
 * its copy to SetInstanceForTests, which installs it and runs ChooseLanguage; that ends in
 * SetLanguage, which stores the choice and tells the listeners. The current and default tables are
 * pointers into the resources vector, so the vector must not be resized or replaced once a
 * language is chosen.
 */
#include "framework/localization/Localizer.h"

#include <any>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/logging/Logger.h"
#include "foundation/text/NumberCulture.h"

void ReadAsset(engine::JsonReader& in, Localizer& out) { in.Field("resources", out.resources); }

Localizer* Localizer::Instance() {
  if (instance_) return instance_.get();
  // A failed load is remembered, so later calls return null without trying again until one of the
  // two test methods clears the flag.
  if (loadFailed_) return nullptr;
  const Localizer* loaded = engine::Resources::Load<Localizer>("Localization/Localizer");
  if (!loaded) {
    loadFailed_ = true;  // logged once by the loader
    return nullptr;
  }
  // A copy of our own: the tables' addresses must outlive any clearing of
  // the resource cache.
  auto copy = std::make_unique<Localizer>();
  // Only the tables are copied. The table pointers are worked out afterwards against this copy, so
  // they never point into the cached asset.
  copy->resources = loaded->resources;
  return SetInstanceForTests(std::move(copy));
}

Localizer* Localizer::SetInstanceForTests(std::unique_ptr<Localizer> asset) {
  loadFailed_ = false;
  instance_ = std::move(asset);
  if (!instance_) return nullptr;
  // Set before choosing: listeners of the first LanguageChanged read it back.
  Localizer* self = instance_.get();
  self->ChooseLanguage();
  return self;
}

void Localizer::ResetForTests() {
  instance_.reset();
  loadFailed_ = false;
}

void Localizer::ChooseLanguage() {
  language_ = SystemLanguage::English;
  default_ = current_ = Get(SystemLanguage::English);
  const SystemLanguage device = DeviceLanguage::Get();
  if (Supported(device)) {
    SetLanguage(device);
    return;
  }
  // A zh_TW device without a traditional table tries the simplified one; a language with no table
  // ends at English. If English has no table either, SetLanguage logs an error and no event is
  // sent.
  const SystemLanguage fallback =
      device == SystemLanguage::ChineseTraditional ? SystemLanguage::ChineseSimplified : device;
  SetLanguage(Supported(fallback) ? fallback : SystemLanguage::English);
}

void Localizer::SetLanguage(SystemLanguage language) {
  // Checked before anything is changed, so a refused language leaves the table, preference and
  // culture as they were.
  if (!Supported(language)) {
    Logger::Error("Localizer", "Language {0} not supported", ToString(language));
    return;
  }
  current_ = Get(language);
  engine::PlayerPrefs::SetInt(LanguagePrefKey, static_cast<int>(language));
  language_ = language;
  // Before the event: its listeners write numbers again in the new culture.
  TarsinExtra::NumberCulture::SetShown(TarsinExtra::NumberCulture::ForLocale(LocaleName(language)));
  EventDispatcher::Instance().Dispatch(Vantle::EventType::LanguageChanged, std::any{});
  Logger::Log("Localizer", "Set language {0}", ToString(language));
}

std::optional<SystemLanguage> Localizer::PrefLanguage() {
  if (!engine::PlayerPrefs::HasKey(LanguagePrefKey)) return std::nullopt;
  return static_cast<SystemLanguage>(engine::PlayerPrefs::GetInt(LanguagePrefKey));
}

std::vector<SystemLanguage> Localizer::SupportedLanguages() const {
  std::vector<SystemLanguage> languages;
  for (const LocaleResource& r : resources) languages.push_back(r.language);
  return languages;
}

const LocaleResource* Localizer::Get(SystemLanguage language) const {
  for (const LocaleResource& r : resources)
    if (r.language == language) return &r;
  return nullptr;
}

// The fallback works key by key: a table with gaps stays current, and only its missing keys are
// answered in English.
const LocaleEntry* Localizer::Lookup(std::string_view key) const {
  if (current_)
    if (const LocaleEntry* entry = current_->Get(key)) return entry;
  return default_ ? default_->Get(key) : nullptr;
}

const LocaleEntry* Localizer::Get(std::string_view key) {
  const Localizer* localizer = Instance();
  return localizer ? localizer->Lookup(key) : nullptr;
}
