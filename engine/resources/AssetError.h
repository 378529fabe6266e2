#pragma once
// The failure of one asset load: its text names the file and, for JSON, the
// field ("<file>: field '<path>': <what>"). It is thrown only inside asset
// readers and loaders; Resources::Load catches it and logs the text, so it
// never crosses a frame.

#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
 public:
  explicit AssetError(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace engine
