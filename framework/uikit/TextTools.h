#pragma once
// Two text helpers bound to scene events: TextConcat appends values to the
// text on its object, line by line, numbers in the shown culture
// (NumberCulture.h); FontReplace gives every text below its object
// (switched-off ones included) one style.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "foundation/text/FormatArg.h"

class TextConcat : public engine::Behaviour {
 public:
  std::string separator = "\n";

  // Current text + separator + value; the separator is left out while the
  // text is empty. Nothing without a text component.
  void Append(const TarsinExtra::FormatArg& value);
  // The text becomes the value's text.
  void Clear(const TarsinExtra::FormatArg& value);

 private:
  engine::Text* text();
  engine::Ref<engine::Text> _text;
};

class FontReplace : public engine::Behaviour {
 public:
  enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

  // The interface has one typeface, so the style alone picks the face:
  // the bold styles draw bold, the others regular.
  FontStyle style = FontStyle::Bold;

  void Replace();
};
