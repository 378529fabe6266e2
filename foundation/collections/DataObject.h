#pragma once
// DataObject: a bag of named values of any type.

#include <any>
#include <map>
#include <string>
#include <utility>

namespace TarsinExtra {

class DataObject {
 public:
  void SetObject(const std::string& key, std::any value) { dict[key] = std::move(value); }

  // The value under key as a T. A missing key, or a value of another type,
  // is replaced by defaultValue first.
  template <class T>
  T GetObject(const std::string& key, const T& defaultValue = {}) {
    std::any& stored = dict[key];
    if (const T* value = std::any_cast<T>(&stored)) return *value;
    stored = defaultValue;
    return defaultValue;
  }

  std::map<std::string, std::any> dict;
};

}  // namespace TarsinExtra
