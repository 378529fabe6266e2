#pragma once
// Turns SDL's input events into the engine's fingers and keys. The left
// mouse button is finger 0; each touch contact gets the lowest free id from
// 1 up for its life. SDL counts y from the top; the engine's screen pixels
// count from the bottom, and mouse positions are scaled from window units
// to drawable pixels (they differ on high-density displays).

#include <SDL.h>

#include <map>

#include "engine/math/Vector2.h"

namespace engine {

class SdlInput {
 public:
  // True when the event was an input event (and has been passed on).
  bool Handle(const SDL_Event& event, SDL_Window* window);
  // Lifts every held finger and key, as when the window loses focus and
  // their releases would never arrive.
  void ReleaseAll();

 private:
  Vector2 MousePosition(SDL_Window* window, int x, int y) const;
  Vector2 TouchPosition(SDL_Window* window, float x, float y) const;
  int TouchId(SDL_FingerID finger);

  bool mouseHeld_ = false;
  Vector2 lastMouse_;
  struct Touch {
    int id;
    Vector2 last;
  };
  std::map<SDL_FingerID, Touch> touches_;
};

}  // namespace engine
