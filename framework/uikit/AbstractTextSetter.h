#pragma once
// Text setters: code that shows a number or a word calls Set on a setter,
// which fills the values into the template kept with the component
// ("{0} $", "Level {0}") and writes the result into the text component on
// the same object. With no values the template itself is shown. Numbers
// are written in the shown culture (NumberCulture.h): "{0:N0}" of 1250 is
// "1,250" in English and "1.250" in German.
//
// A template that asks for more values than are given, or is malformed,
// never throws: the setter logs a warning naming its object and shows the
// template as it stands.
//
// The engine draws every text with one component, engine::Text, so the
// three setters of the kit (interface text, distance-field text, 3D text
// mesh) all write into it; scenes pick whichever name they were authored
// with.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "foundation/text/TextFormat.h"

namespace TarsinExtra {

class AbstractTextSetter : public engine::Behaviour {
 public:
  std::string replaceTemplate;

  template <class... Args>
    requires FormatArgs<Args...>
  void Set(const Args&... values) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(values)...};
    SetValues(list);
  }
  void SetValues(std::span<const FormatArg> values);
  // Shows the text as given, without the template.
  void OverrideSet(const std::string& value) { DoSet(value); }

 protected:
  virtual void DoSet(const std::string& value) = 0;
};

class TextSetter : public AbstractTextSetter {
 public:
  // The text component written into, found on first use; null when the
  // object has none.
  engine::Text* text();

 protected:
  void DoSet(const std::string& value) override;

 private:
  engine::Ref<engine::Text> _text;
};

class TextSetter_TMP final : public TextSetter {};
class TextSetter_TextMesh final : public TextSetter {};

}  // namespace TarsinExtra
