#pragma once
// Keyboard: which keys are held, and which went down or up in this frame.
// A backend (or a test) injects key changes between frames; a change reads
// as "down" or "up" during the frame that follows it and not after. The
// escape key is also the device's back key.
//
// The keys are state of the current engine: a new engine starts with none
// held. Without an engine no key is held and injected changes are dropped.

#include <cstdint>

namespace engine {

enum class KeyCode : std::uint8_t {
  None,
  Space, Escape, Return, Backspace, Tab, Delete,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

class Keyboard {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // True while any key is held.
  static bool anyKey();

  // A key went down (or up). Repeats of a held key are ignored.
  static void InjectKey(KeyCode key, bool down);
  // Releases every key and forgets every change of the current engine
  // (tests, focus loss).
  static void Reset();
};

}  // namespace engine
