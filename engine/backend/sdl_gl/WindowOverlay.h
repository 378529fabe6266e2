#pragma once
// WindowOverlay: a pass the window draws over each finished frame, before
// it is shown or captured, and that sees the window's input events before
// the engine does. At most one is installed; whatever installs it removes
// it before it goes. The engine knows nothing of what it draws.
//
// Header only, so code that never opens a window can install one without
// linking the window backend (headless, nothing ever calls it).

#include <SDL.h>

namespace engine {

class WindowOverlay {
 public:
  virtual ~WindowOverlay() = default;

  // An input event of the window; true keeps it from the engine's input.
  virtual bool HandleEvent(const SDL_Event& event) = 0;
  // Draws over the frame just rendered into the window's back buffer, with
  // the window's OpenGL context current.
  virtual void Draw(SDL_Window* window) = 0;

  static void Install(WindowOverlay* overlay) { installed_ = overlay; }
  // Removes it when it is the one installed.
  static void Uninstall(const WindowOverlay* overlay) {
    if (installed_ == overlay) installed_ = nullptr;
  }
  static WindowOverlay* Installed() { return installed_; }
  static void ResetForTests() { installed_ = nullptr; }

 private:
  static inline WindowOverlay* installed_ = nullptr;
};

}  // namespace engine
