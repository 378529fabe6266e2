#pragma once
// A label that shows a key's translation in the current language and shows
// it again on every language change.
//
// A label with a number: the translation holds "{0}" where the number goes
// ("Your workshop earned {0} coins while you were away."); the number is
// written in its number format ("N0": "1,250", "1 250") in the current
// language's culture, and text and number are written again on every
// language change. "{0}" is replaced as it stands, never read as a format:
// translations are outside text. An empty key shows the number alone.

#include <any>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/events/EventType.h"
#include "foundation/text/FormatArg.h"

namespace engine {
class Text;
}

// Adds a Localizable to label's object whose one target is the label's
// text, and returns label, so calls nest around the builder that made it.
engine::Text* LocalizeLabel(engine::Text* label, const std::string& key);
// Adds a LocalizedNumberLabel to label's object showing `number` in `key`.
engine::Text* LocalizeLabel(engine::Text* label, const std::string& key, const TarsinExtra::FormatArg& number,
                            std::string format = "N0");

// Writes its key's translation with the number into the text on its object.
class LocalizedNumberLabel : public engine::Behaviour {
 public:
  static constexpr int kListenerPriority = 100;

  std::string key;
  TarsinExtra::FormatArg number;
  std::string format = "N0";

  // A new number, shown at once.
  void SetNumber(const TarsinExtra::FormatArg& value);
  // Writes the text now; a missing translation is logged and the text left
  // as it was.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLanguageChanged(Vantle::EventType type, std::any data);

  engine::Ref<engine::Text> text_;
};
