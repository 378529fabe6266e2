/*
 * Rewrites the text on an object through culture-aware formatting, and sets the font face for a
 * whole subtree.
 */
#include "framework/uikit/TextTools.h"

#include <array>

#include "foundation/text/TextFormat.h"

using TarsinExtra::FormatArg;
using TarsinExtra::NumberCulture;
using TarsinExtra::TextFormat;

void TextConcat::Append(const FormatArg& value) {
  engine::Text* target = text();
  if (!target) return;
  const std::string sep = target->text.empty() ? std::string() : separator;
  // The old text is passed as an argument, not as part of the pattern, so braces in it are not
  // taken for placeholders.
  const std::array<FormatArg, 3> parts{FormatArg(target->text), FormatArg(sep), value};
  target->text = TextFormat::FormatList(NumberCulture::Shown(), "{0}{1}{2}", parts);
}

void TextConcat::Clear(const FormatArg& value) {
  engine::Text* target = text();
  if (!target) return;
  const std::array<FormatArg, 1> parts{value};
  target->text = TextFormat::FormatList(NumberCulture::Shown(), "{0}", parts);
}

engine::Text* TextConcat::text() {
  // Looked up again whenever the reference is empty, so a text added later is found.
  if (!_text) _text = GetComponent<engine::Text>();
  return _text.get();
}

void FontReplace::Replace() {
  const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  for (engine::Text* t : GetComponentsInChildren<engine::Text>(true))
    t->font = bold ? engine::FontFace::Bold : engine::FontFace::Regular;
}
