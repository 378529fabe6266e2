#pragma once
// Text rules shared by NrbfReader and NrbfWriter: every text in the format is
// UTF-8, and what one side refuses the other must refuse too.

#include <string_view>

namespace platform::nrbf {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// "System.Collections.Generic.Dictionary`2" + "[[System.String, <library>],[System.Object, <library>]]",
// whatever the two library names are (they hold no brackets).
bool IsTextToObjectGeneric(std::string_view name, std::string_view genericName);

}  // namespace platform::nrbf
