/*
 * Forwards each preference call to the store that Store() picks at that moment, so a store swapped
 * between two calls takes effect at once. An installed store is remembered in a small service
 * record of the engine, and a null pointer in it means the engine's own store. When Store() gives
 * null, reads fall back to the caller's default and dropped changes are logged.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// The store a test installed in one engine, kept in its services.
struct InstalledStore {
  PrefsStore* store = nullptr;
};

// A write without a store to take it.
void Dropped(std::string_view call, std::string_view key) {
  Debug::LogWarning("PlayerPrefs: no engine is running; " + std::string(call) + "('" + std::string(key) +
                    "') is dropped");
}

}  // namespace

void PlayerPrefs::SetStore(PrefsStore* store) {
  Engine* engine = Engine::TryGet();
  if (!engine) {
    Debug::LogError("PlayerPrefs: no engine is running; there is no preference store to replace");
    return;
  }
  // An existing record is reused, also to go back: a null store is written into it and Store()
  // then skips it. Without a record, null needs no work because the engine's own store is already
  // in use.
  if (InstalledStore* installed = engine->FindService<InstalledStore>()) {
    installed->store = store;
  } else if (store) {
    engine->AddService(std::make_shared<InstalledStore>(InstalledStore{store}));
  }
}

PrefsStore* PlayerPrefs::Store() {
  Engine* engine = Engine::TryGet();
  if (!engine) return nullptr;
  const InstalledStore* installed = engine->FindService<InstalledStore>();
  // Both tests are needed: the record may be absent, or present with a null pointer after a reset.
  return installed && installed->store ? installed->store : &engine->prefs();
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (PrefsStore* store = Store()) {
    store->SetInt(key, value);
  } else {
    Dropped("SetInt", key);
  }
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const PrefsStore* store = Store();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (PrefsStore* store = Store()) {
    store->SetFloat(key, value);
  } else {
    Dropped("SetFloat", key);
  }
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const PrefsStore* store = Store();
  return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (PrefsStore* store = Store()) {
    store->SetString(key, value);
  } else {
    Dropped("SetString", key);
  }
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const PrefsStore* store = Store();
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  const PrefsStore* store = Store();
  return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (PrefsStore* store = Store()) {
    store->DeleteKey(key);
  } else {
    Dropped("DeleteKey", key);
  }
}

void PlayerPrefs::DeleteAll() {
  if (PrefsStore* store = Store()) {
    store->DeleteAll();
  } else {
    Debug::LogWarning("PlayerPrefs: no engine is running; DeleteAll() is dropped");
  }
}

void PlayerPrefs::Save() {
  // Silent without an engine, unlike the writers, which have already warned about each dropped
  // change.
  if (PrefsStore* store = Store()) store->Save();
}

}  // namespace engine
