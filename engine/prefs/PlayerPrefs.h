#pragma once
// PlayerPrefs: the static preference calls game code makes. Every call goes
// to the current PrefsStore: the one the engine installs at start (its file
// in the app's data folder), one a test installs, or, when none is
// installed, a private in-memory store, so a call never fails.

#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class PlayerPrefs {
 public:
  // The store is not owned and must outlive its installation; nullptr goes
  // back to the private in-memory store.
  static void SetStore(PrefsStore* store);
  static PrefsStore& Store();

  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Store().GetFloat(key, defaultValue);
  }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }
};

}  // namespace engine
