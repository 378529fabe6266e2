/*
 * Puts translated text into labels, either through a Localizable whose target is the label's text
 * or through a LocalizedNumberLabel that also writes a number. The number label listens for
 * LanguageChanged while it is enabled. Enabling, SetNumber and the language event all end in
 * Refresh, which takes the translation from Localizer, puts the number in and stores the result in
 * the Text it has cached.
 */
#include "framework/localization/LocalizedLabel.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/text/TextFormat.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/binding/DataBinder.h"
#include "framework/localization/Localizable.h"
#include "framework/localization/Localizer.h"

engine::Text* LocalizeLabel(engine::Text* label, const std::string& key) {
  // Its own scope: a Localizable woken before its target is set binds
  // nothing, and this helper may be called outside a builder's scope.
  engine::BuildScope scope;
  auto* localizable = label->gameObject()->AddComponent<Localizable>();
  Localizable::Target target;
  target.key = key;
  target.target = DataBinder::Member(BindingRegistry::Reference(label), "text");
  localizable->targets.push_back(std::move(target));
  return label;
}

engine::Text* LocalizeLabel(engine::Text* label, const std::string& key, const TarsinExtra::FormatArg& number,
                            std::string format) {
  // Its own scope, so the first text is written with key and number set.
  engine::BuildScope scope;
  auto* localized = label->gameObject()->AddComponent<LocalizedNumberLabel>();
  localized->key = key;
  localized->number = number;
  localized->format = std::move(format);
  return label;
}

namespace {

// Works from left to right and resumes after the inserted text, so a replacement that contains the
// pattern is not replaced again: "{0} of {0}" with "5" becomes "5 of 5". The pattern must not be
// empty, since an empty one is found at every position.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

void LocalizedNumberLabel::SetNumber(const TarsinExtra::FormatArg& value) {
  number = value;
  Refresh();
}

void LocalizedNumberLabel::Refresh() {
  // Looked up on first need and not in OnEnable, so SetNumber can be called before the label has
  // been enabled.
  if (!text_) text_ = GetComponent<engine::Text>();
  if (!text_) {
    engine::Debug::LogError("No text to localize (gameObject=" + gameObject()->name() + ")", this);
    return;
  }
  // The localizer first: choosing the language at its first use sets the
  // culture the number is written in.
  std::string shown = "{0}";
  if (!key.empty()) {
    const LocaleEntry* entry = Localizer::Get(key);
    if (!entry) {
      engine::Debug::LogError("No translation (key=" + key + ", gameObject=" + gameObject()->name() + ")", this);
      return;
    }
    shown = entry->Value().ToString();
  } else {
    // With no key nothing is looked up, so this call is made only for its effect on the culture.
    Localizer::Instance();
  }
  ReplaceAll(shown, "{0}", TarsinExtra::TextFormat::ToShownString(number, format));
  text_->text = std::move(shown);
}

void LocalizedNumberLabel::OnEnable() {
  const EventDispatcher::Handler handler(this, &LocalizedNumberLabel::OnLanguageChanged);
  // Removed before it is added, so enabling twice in a row leaves a single registration and one
  // Refresh per language change.
  EventDispatcher::Instance().RemoveListener(Vantle::EventType::LanguageChanged, handler);
  EventDispatcher::Instance().AddListener(Vantle::EventType::LanguageChanged, handler, kListenerPriority);
  Refresh();
}

void LocalizedNumberLabel::OnDisable() {
  EventDispatcher::Instance().RemoveListener(Vantle::EventType::LanguageChanged,
                                             EventDispatcher::Handler(this, &LocalizedNumberLabel::OnLanguageChanged));
}

void LocalizedNumberLabel::OnLanguageChanged(Vantle::EventType /*type*/, std::any /*data*/) { Refresh(); }
