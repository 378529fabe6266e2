#pragma once
// DebugUtils: the debug switches of the game. God mode and the debug flag
// are kept for their callers and always read false; ToggleDebugUI shows or
// hides the debug overlay, which only a development build has (elsewhere it
// finds none and does nothing).

#include <optional>

namespace TarsinExtra {

class DebugUtils {
 public:
  // Can be set; nothing reads it, and IsGodMode stays false.
  static inline bool IsGod = false;
  static constexpr bool IsDebug = false;

  static bool IsGodMode() { return false; }
  // God mode has no effect in this game: false, whatever IsGod says.
  static bool ToggleGodMode() { return false; }
  static void UnlockAll() {}

  // Finds the DebugUI in the loaded scenes (switched-off ones included):
  // with a value, switches its object to it; without, toggles it. Without a
  // DebugUI, nothing.
  static void ToggleDebugUI(std::optional<bool> on = std::nullopt);

  static void ResetForTests() { IsGod = false; }
};

}  // namespace TarsinExtra
