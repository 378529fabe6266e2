/*
 * Moves fetched values from a staged list to an active one under a single mutex. Activate replaces
 * the active list as a whole, so keys absent from the new fetch fall back to their defaults.
 */
#include "platform/remoteconfig/RemoteValueStore.h"

#include <algorithm>

namespace platform {

void RemoteValueStore::SetDefaults(RemoteDefaults defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
}

RemoteDefaults RemoteValueStore::Defaults() const {
  std::lock_guard lock(mutex_);
  return defaults_;
}

void RemoteValueStore::Stage(RemoteValues values) {
  std::lock_guard lock(mutex_);
  staged_ = std::move(values);
  // A flag of its own, because a fetch may be empty: activating it clears the active values and
  // still returns true.
  hasStaged_ = true;
}

bool RemoteValueStore::Activate() {
  std::lock_guard lock(mutex_);
  if (!hasStaged_) return false;
  active_ = std::move(staged_);
  staged_.clear();
  hasStaged_ = false;
  return true;
}

std::vector<std::string> RemoteValueStore::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  keys.reserve(active_.size());
  for (const auto& entry : active_) keys.push_back(entry.first);
  return keys;
}

RemoteConfigValue RemoteValueStore::Value(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto isKey = [key](const auto& entry) { return entry.first == key; };
  // An active value hides the default even when its text is empty. If a key is listed twice, the
  // first entry wins.
  if (const auto it = std::find_if(active_.begin(), active_.end(), isKey); it != active_.end()) {
    return {it->second, RemoteConfigValue::Source::Remote};
  }
  if (const auto it = std::find_if(defaults_.begin(), defaults_.end(), isKey); it != defaults_.end()) {
    return {RemoteValueText(it->second), RemoteConfigValue::Source::Default};
  }
  return {};
}

}  // namespace platform
