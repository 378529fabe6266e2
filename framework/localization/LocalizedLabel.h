#pragma once
// A label that shows a key's translation in the current language and shows
// it again on every language change.

#include <string>

namespace engine {
class Text;
}

// Adds a Localizable to label's object whose one target is the label's
// text, and returns label, so calls nest around the builder that made it.
engine::Text* LocalizeLabel(engine::Text* label, const std::string& key);
