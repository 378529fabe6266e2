#pragma once
// Facts about the device that layouts ask: the screen's aspect, whether it is
// a tablet (asked of the native plugin once per run), notch and platform.

#include <optional>

class Device {
 public:
  // The smaller screen side over the larger.
  static float Aspect();
  // Asked of the plugin on first use, then cached (a failed call is asked
  // again next time, giving false meanwhile); logs "Device Detected: IsTablet ? {0}".
  static bool IsTablet();
  static bool iPhoneX() { return false; }
  static bool IsAndroid();
  static bool IsIPhone();

  // Forgets the cached tablet answer.
  static void ResetForTests() { isTablet.reset(); }

 private:
  static inline std::optional<bool> isTablet;
};
