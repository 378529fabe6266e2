#pragma once
// PlayerPrefs: the static preference calls game code makes. Every call goes
// to the current engine's store: the engine's own (its file in the app's
// data folder, or memory when it has none) or one a test installed in that
// engine. A new engine starts with its own store and nothing installed.
//
// Without an engine nothing is kept, and no call fails: reads give the
// caller's default, HasKey is false, and writes and deletes are dropped with
// a warning naming the key.

#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class PlayerPrefs {
 public:
  // Installs a store in the current engine in place of its own (tests). It
  // is not owned and must outlive its installation; nullptr goes back to the
  // engine's own store. Without an engine it logs an error and does nothing.
  static void SetStore(PrefsStore* store);
  // The current engine's store, or null without an engine.
  static PrefsStore* Store();

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

}  // namespace engine
