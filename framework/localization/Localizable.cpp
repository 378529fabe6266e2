/*
 * Looks up each target's key, converts the value and writes it to the bound member. Members are
 * prepared by RebindTarget on Awake, and Localize then runs on every enable and language change.
 */
#include "framework/localization/Localizable.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/localization/Localizer.h"

void Localizable::RebindTarget() {
  for (Target& t : targets) {
    // Targets added or changed later need another RebindTarget call before Localize can use them.
    t.target.Init();
    t.gameObject = gameObject();
  }
}

void Localizable::OnEnable() {
  const EventDispatcher::Handler handler(this, &Localizable::OnLanguageChanged);
  // Removing first keeps the handler from being registered twice.
  EventDispatcher::Instance().RemoveListener(Vantle::EventType::LanguageChanged, handler);
  EventDispatcher::Instance().AddListener(Vantle::EventType::LanguageChanged, handler, kListenerPriority);
  // Catches up with a language change missed while disabled.
  Localize();
}

void Localizable::OnDisable() {
  EventDispatcher::Instance().RemoveListener(Vantle::EventType::LanguageChanged,
                                             EventDispatcher::Handler(this, &Localizable::OnLanguageChanged));
}

void Localizable::OnLanguageChanged(Vantle::EventType /*type*/, std::any /*data*/) { Localize(); }

void Localizable::Localize() {
  for (const Target& t : targets) {
    const std::string where = "(key=" + t.key + ", gameObject=" + gameObject()->name() + ")";
    if (!t.target.IsValid()) {
      engine::Debug::LogError("Target is not valid " + where, this);
      continue;
    }
    const LocaleEntry* entry = Localizer::Get(t.key);
    if (!entry) {
      engine::Debug::LogError("No translation " + where, this);
      continue;
    }
    // The entry's value keeps its kind until the converter has run.
    t.target.SetValue(t.converter.Convert(entry->Value()));
  }
}
