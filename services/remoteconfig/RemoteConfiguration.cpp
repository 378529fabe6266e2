/*
 * Turns the service's key list into pinned preference texts and answers lookups from them.
 * LoadFetched rebuilds the fetched copy on each call but writes a preference just for a key that
 * has none; Value then tries pinned, fetched and default in that order and stops at the first that
 * has the key. The pins live in PlayerPrefs and not in the instance, so they outlast
 * ResetForTests.
 */
#include "services/remoteconfig/RemoteConfiguration.h"

#include <algorithm>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/text/TextFormat.h"
#include "services/analytics/Analytics.h"

RemoteConfiguration::RemoteConfiguration()
    : defaultValues_{{std::string(BackgroundColorKey), std::string("Real")}, {std::string(ShopKey), std::string("Yes")}} {}

RemoteConfiguration& RemoteConfiguration::Instance() {
  if (!instance_) instance_.reset(new RemoteConfiguration());
  return *instance_;
}

void RemoteConfiguration::ResetForTests() { instance_.reset(); }

void RemoteConfiguration::LoadFetched(const platform::RemoteConfigService& service) {
  // Set before the loop, so it turns true even when the service lists no keys.
  fetchedLoaded_ = true;
  fetchedValues_.Clear();
  for (const std::string& key : service.Keys()) {
    std::string text = service.Value(key).text;
    // Stored before the pin check, so fetchedValues() shows the service's latest text even where
    // an older pin hides it from Value.
    fetchedValues_.Set(key, text);
    engine::Debug::Log(TarsinExtra::TextFormat::Format("Fetched {0}: {1}", key, text));
    if (IsKeyCached(key)) {
      engine::Debug::Log(
          TarsinExtra::TextFormat::Format("Key {0} already cached. Fetched value will not have any impact.", key));
      continue;
    }
    SetKeyCached(key, text);
    Analytics::OnRemoteConfigured(key, text);
  }
}

std::string RemoteConfiguration::CachedKey(std::string_view key) {
  std::string cached(CachedKeyPrefix);
  cached += key;
  return cached;
}

bool RemoteConfiguration::IsKeyCached(std::string_view key) const { return engine::PlayerPrefs::HasKey(CachedKey(key)); }

void RemoteConfiguration::SetKeyCached(std::string_view key, std::string_view value) const {
  engine::PlayerPrefs::SetString(CachedKey(key), value);
}

std::string RemoteConfiguration::GetKeyCached(std::string_view key) const {
  return engine::PlayerPrefs::GetString(CachedKey(key));
}

std::string RemoteConfiguration::Value(std::string_view key) const {
  // Presence decides, not content: a key pinned with an empty text still wins over the fetched
  // text and the default.
  if (IsKeyCached(key)) return GetKeyCached(key);
  if (fetchedLoaded_) {
    if (const std::string* fetched = fetchedValues_.Find(key)) return *fetched;
  }
  return DefaultText(key);
}

std::string RemoteConfiguration::DefaultText(std::string_view key) const {
  const auto it = std::find_if(defaultValues_.begin(), defaultValues_.end(),
                               [key](const auto& entry) { return entry.first == key; });
  if (it == defaultValues_.end()) return {};
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string();
}
