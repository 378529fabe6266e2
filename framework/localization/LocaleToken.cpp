/*
 * Fills a text in two stages: the translation goes into the format and is cached, then each Set
 * puts a value into that cached text and writes it to the bound member. The dirty flag links the
 * stages, and language changes and disabling raise it.
 */
#include "framework/localization/LocaleToken.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/text/TextFormat.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/localization/Localizer.h"

namespace {

// Plain replacement, not composite formatting: translations are outside text.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
  // The search resumes after the inserted text, so a "{0}" inside the replacement stays as it is
  // and cannot cause an endless loop.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The value as the player reads it: numbers in the current language's
// culture ("1,5" in French), anything else as its text.
std::string Shown(const BindingValue& data) {
  using TarsinExtra::TextFormat;
  if (const auto* i = data.Get<std::int32_t>()) return TextFormat::ToShownString(*i);
  if (const auto* l = data.Get<std::int64_t>()) return TextFormat::ToShownString(*l);
  if (const auto* f = data.Get<float>()) return TextFormat::ToShownString(*f);
  if (const auto* d = data.Get<double>()) return TextFormat::ToShownString(*d);
  return data.ToString();
}

}  // namespace

const std::string& LocaleToken::Token() {
  // Changes to key or format show only once dirty is set again.
  if (dirty) {
    const LocaleEntry* entry = Localizer::Get(key);
    // With format "{0}" and the translation "{0} coins", the token is "{0} coins": the
    // translation's own placeholder survives for Set to fill.
    token_ = ReplaceAll(format, "{0}", entry ? entry->Value().ToString() : key);
    dirty = false;
  }
  return token_;
}

void LocaleToken::Set(const BindingValue& data) {
  // The member is prepared once, on the first Set, even if it then proves invalid.
  if (!didInit_) {
    target.Init();
    didInit_ = true;
  }
  if (!target.IsValid()) {
    engine::Debug::LogError(TarsinExtra::TextFormat::Format("Target is not valid (gameObject={0})", gameObject()->name()),
                            this);
    return;
  }
  target.SetValue(BindingRegistry::From(ReplaceAll(Token(), "{0}", Shown(data))));
}

void LocaleToken::OnEnable() {
  const EventDispatcher::Handler handler(this, &LocaleToken::OnLanguageChanged);
  // Removing first keeps the handler from being registered twice.
  EventDispatcher::Instance().RemoveListener(Vantle::EventType::LanguageChanged, handler);
  EventDispatcher::Instance().AddListener(Vantle::EventType::LanguageChanged, handler, priority);
}

void LocaleToken::OnDisable() {
  EventDispatcher::Instance().RemoveListener(Vantle::EventType::LanguageChanged,
                                             EventDispatcher::Handler(this, &LocaleToken::OnLanguageChanged));
  // Language changes are not heard while disabled, so the cache cannot be kept.
  dirty = true;
}

// Only drops the cache; the bound member keeps its old text until the next Set.
void LocaleToken::OnLanguageChanged(Vantle::EventType /*type*/, std::any /*data*/) { dirty = true; }
