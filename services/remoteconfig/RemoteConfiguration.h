#pragma once
// RemoteConfiguration: the game's two A/B switches, the floor look
// ("BackgroundColor") and whether the workshop is shown ("Shop"), as texts
// from the remote-configuration service (platform::RemoteConfigService).
//
// The first value the service ever reports for a key is pinned in the
// preference store under "_REMOTECONFIGKEY_" + key and wins for every later
// run, so a user stays in the group first assigned. A getter reads the
// pinned text, else the text fetched in this run, else the default.
//
// The remote key is outside input. It only ever becomes part of a
// preference key, which the store binds as an SQL parameter; no path or
// format is built from it.
//
// Main thread only. Start-up drives the fetch itself: it starts the
// service's fetch, waits on the main thread for the completion (which may
// come on any thread), then hands defaultValues to the service, activates
// the fetch and calls LoadFetched.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/storage/OrderedDictionary.h"
#include "platform/remoteconfig/RemoteConfigService.h"

class RemoteConfiguration {
 public:
  static constexpr const char* FullTypeName = "RemoteConfiguration";
  static constexpr std::string_view CachedKeyPrefix = "_REMOTECONFIGKEY_";
  static constexpr std::string_view BackgroundColorKey = "BackgroundColor";
  static constexpr std::string_view ShopKey = "Shop";

  // Created on first use and kept for the process.
  static RemoteConfiguration& Instance();
  // Forgets the instance, so the next use starts from the defaults again.
  static void ResetForTests();

  // Filled at creation: "BackgroundColor" -> "Real", "Shop" -> "Yes".
  const platform::RemoteDefaults& defaultValues() const { return defaultValues_; }
  void SetDefaultValues(platform::RemoteDefaults values) { defaultValues_ = std::move(values); }

  // Copies what the service lists after activation and pins each key seen
  // for the first time (reporting it to analytics once). A service that
  // lists no keys pins nothing.
  void LoadFetched(const platform::RemoteConfigService& service);
  void LoadFetched() { LoadFetched(platform::RemoteConfigService::Current()); }

  bool IsKeyCached(std::string_view key) const;
  void SetKeyCached(std::string_view key, std::string_view value) const;
  std::string GetKeyCached(std::string_view key) const;

  std::string BackgroundColor() const { return Value(BackgroundColorKey); }
  std::string Shop() const { return Value(ShopKey); }
  bool BackgroundColorB() const { return BackgroundColor() == "Real"; }
  bool ShopIsOn() const { return Shop() == "Yes"; }

  // Pinned text, else fetched text, else the default when it is a text,
  // else the empty text.
  std::string Value(std::string_view key) const;

  bool fetchedLoaded() const { return fetchedLoaded_; }
  const OrderedDictionary<std::string, std::string>& fetchedValues() const { return fetchedValues_; }

 private:
  RemoteConfiguration();
  static std::string CachedKey(std::string_view key);
  std::string DefaultText(std::string_view key) const;

  platform::RemoteDefaults defaultValues_;
  OrderedDictionary<std::string, std::string> fetchedValues_;
  bool fetchedLoaded_ = false;

  static inline std::unique_ptr<RemoteConfiguration> instance_;
};
