#pragma once
// GUIDAttribute: marks a text field that holds an asset identifier, and
// makes new identifiers: random (version 4) GUIDs as 36 lower-case
// characters, 8-4-4-4-12 hexadecimal digits joined by "-".

#include <string>

namespace TarsinExtra {

class GUIDAttribute {
 public:
  // Drawn from the operating system's entropy, not from the engine's
  // seedable generator: identifiers must differ between runs.
  static std::string Generate();
};

}  // namespace TarsinExtra
