#pragma once
// Keys: the configuration asset "Localization/Keys", a list of key texts
// for the editing tools. Nothing at run time reads it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/JsonReader.h"

class Keys {
 public:
  std::vector<std::string> keys;

  // The asset, or null after the loader has logged why not.
  static const Keys* Load();
  const std::vector<std::string>& All() const { return keys; }
  bool Contains(std::string_view key) const;
};

void ReadAsset(engine::JsonReader& in, Keys& out);
