#pragma once
// Store pages through the native plugin ("com.ferrundo.vantle.utils.StoreUtils").

#include <string_view>

class StoreUtils {
 public:
  static void OpenStore(std::string_view appId);
  static void OpenInGameStore(std::string_view appId);
  // The identifier is not passed on: the plugin opens the store page of appId.
  static void OpenAppOrInGameStore(std::string_view identifier, std::string_view appId);
};
