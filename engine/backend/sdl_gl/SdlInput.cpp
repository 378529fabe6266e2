/*
 * Translates SDL mouse, touch and key events into FingerInput and Keyboard calls, with positions
 * in drawable pixels counted from the bottom. Handle takes one event at a time and remembers what
 * is held: a flag and last position for the mouse, and a map from SDL finger to engine id and last
 * position for touches. Moves and lifts of a contact that is not held are swallowed, so they never
 * reach the engine without a down before them. ReleaseAll uses the same record to end every
 * contact where it was last seen.
 */
#include "engine/backend/sdl_gl/SdlInput.h"

#include <algorithm>

#include "engine/input/Fingers.h"
#include "engine/input/Keyboard.h"

namespace engine {
namespace {

// The three ranges map by offset, so KeyCode must keep its letters, digits and function keys in
// unbroken runs: SDLK_c is 2 past SDLK_a and becomes A + 2. A key not listed gives None, which
// Handle still passes on.
KeyCode MapKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

}  // namespace

Vector2 SdlInput::MousePosition(SDL_Window* window, int x, int y) const {
  int windowW = 1, windowH = 1, pixelsW = 1, pixelsH = 1;
  SDL_GetWindowSize(window, &windowW, &windowH);
  SDL_GL_GetDrawableSize(window, &pixelsW, &pixelsH);
  // With a 400x300 window on an 800x600 drawable both scales are 2, so the mouse at (10, 0)
  // becomes (20, 599). A window side of zero falls back to a scale of 1 rather than dividing by
  // zero.
  const float sx = windowW > 0 ? static_cast<float>(pixelsW) / static_cast<float>(windowW) : 1.0f;
  const float sy = windowH > 0 ? static_cast<float>(pixelsH) / static_cast<float>(windowH) : 1.0f;
  // The top row of pixels is row height - 1 counted from the bottom.
  return {static_cast<float>(x) * sx, static_cast<float>(pixelsH) - 1.0f - static_cast<float>(y) * sy};
}

Vector2 SdlInput::TouchPosition(SDL_Window* window, float x, float y) const {
  int pixelsW = 1, pixelsH = 1;
  SDL_GL_GetDrawableSize(window, &pixelsW, &pixelsH);
  // SDL gives touches as fractions of the window, so no window size is needed: (0.5, 0.25) on
  // 800x600 pixels becomes (400, 450).
  return {x * static_cast<float>(pixelsW), (1.0f - y) * static_cast<float>(pixelsH)};
}

int SdlInput::TouchId(SDL_FingerID finger) {
  if (auto it = touches_.find(finger); it != touches_.end()) return it->second.id;
  // Id 0 belongs to the mouse. With 1 and 3 held, the search passes 1 and stops at 2.
  int id = 1;
  while (std::any_of(touches_.begin(), touches_.end(), [id](const auto& t) { return t.second.id == id; })) ++id;
  touches_[finger] = {id, {}};
  return id;
}

bool SdlInput::Handle(const SDL_Event& event, SDL_Window* window) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive on their own; SDL's mouse copies of them would double them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      lastMouse_ = MousePosition(window, event.button.x, event.button.y);
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Drops a repeated state, including the real release that arrives after ReleaseAll has
      // already lifted the button.
      if (down == mouseHeld_) return true;
      mouseHeld_ = down;
      if (down) {
        FingerInput::InjectDown(0, lastMouse_);
      } else {
        FingerInput::InjectUp(0, lastMouse_);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return true;
      lastMouse_ = MousePosition(window, event.motion.x, event.motion.y);
      FingerInput::InjectMove(0, lastMouse_);
      return true;
    case SDL_FINGERDOWN: {
      const int id = TouchId(event.tfinger.fingerId);
      const Vector2 p = TouchPosition(window, event.tfinger.x, event.tfinger.y);
      // TouchId has already made the entry, with a placeholder position that is replaced here.
      touches_[event.tfinger.fingerId].last = p;
      FingerInput::InjectDown(id, p);
      return true;
    }
    case SDL_FINGERMOTION: {
      auto it = touches_.find(event.tfinger.fingerId);
      if (it == touches_.end()) return true;
      it->second.last = TouchPosition(window, event.tfinger.x, event.tfinger.y);
      FingerInput::InjectMove(it->second.id, it->second.last);
      return true;
    }
    case SDL_FINGERUP: {
      auto it = touches_.find(event.tfinger.fingerId);
      if (it == touches_.end()) return true;
      FingerInput::InjectUp(it->second.id, TouchPosition(window, event.tfinger.x, event.tfinger.y));
      // Erasing comes after the id is used, and frees it for the next touch.
      touches_.erase(it);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeated presses of a held key are dropped but still count as handled.
      if (event.key.repeat == 0) Keyboard::InjectKey(MapKey(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      return true;
    default:
      return false;
  }
}

void SdlInput::ReleaseAll() {
  if (mouseHeld_) {
    mouseHeld_ = false;
    FingerInput::InjectUp(0, lastMouse_);
  }
  for (const auto& [finger, touch] : touches_) FingerInput::InjectUp(touch.id, touch.last);
  touches_.clear();
  Keyboard::Reset();
}

}  // namespace engine
