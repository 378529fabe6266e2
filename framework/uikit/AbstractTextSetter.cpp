/*
 * Turns values and a template into one string and hands it to DoSet, which TextSetter implements
 * by writing to the engine's text component.
 */
#include "framework/uikit/AbstractTextSetter.h"

#include "engine/core/Debug.h"

namespace TarsinExtra {

void AbstractTextSetter::SetValues(std::span<const FormatArg> values) {
  if (values.empty()) {
    DoSet(replaceTemplate);
    return;
  }
  // The template is shown, so its numbers take the shown culture.
  TextFormat::Result filled = TextFormat::TryFormatList(NumberCulture::Shown(), replaceTemplate, values);
  if (!filled.ok()) {
    engine::Debug::LogWarning("Text template \"" + replaceTemplate + "\" not filled: " + filled.error, gameObject());
  }
  DoSet(filled.text);
}

engine::Text* TextSetter::text() {
  // The lookup is repeated on each call until a component is found, then the reference is reused.
  if (!_text) _text = GetComponent<engine::Text>();
  return _text.get();
}

void TextSetter::DoSet(const std::string& value) {
  if (engine::Text* target = text()) target->text = value;
}

}  // namespace TarsinExtra
