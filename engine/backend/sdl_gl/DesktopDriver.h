#pragma once
// Runs the engine in an SDL window with an OpenGL 3.3 core context: the
// window's counterpart of HeadlessDriver. Portrait 540 x 960 and resizable
// by default; the screen size follows the window's drawable size. Frames
// run on the real clock (or a fixed step), window events become fingers
// and keys, focus loss pauses the application and focus gain resumes it,
// and closing the window (or Application::Quit) ends Run, which shuts the
// scenes down in order (every OnDestroy) before the context goes.
//
// A window needs a display: when SDL finds none and falls back to a video
// driver that shows nothing ("offscreen", "dummy"), or is told to use one,
// the driver refuses to run rather than draw for no one (ok() false,
// noDisplay() true). A display the environment names that does not answer
// is tried a few times first.
//
// An installed WindowOverlay draws over each frame (shown or captured) and
// sees the input events first.
//
// Audio is not this driver's: it never opens an audio device.

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backend/sdl_gl/GLRenderBackend.h"
#include "engine/backend/sdl_gl/SdlInput.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct DesktopOptions {
  int width = 540;
  int height = 960;
  std::string title = "Untitled";  // the application names its window
  bool vsync = true;
  // Multisampling of the window's picture (0 or 1: none); falls back to
  // none when the display cannot give it. The start log says what it got.
  int samples = 4;
  // Above 0: every frame steps this many seconds on a manual clock instead
  // of real time, so a run (a screenshot, a test) is the same every time.
  double fixedDelta = 0;
  EngineOptions engine;
};

class DesktopDriver {
 public:
  explicit DesktopDriver(DesktopOptions options = {});
  ~DesktopDriver();
  DesktopDriver(const DesktopDriver&) = delete;
  DesktopDriver& operator=(const DesktopDriver&) = delete;

  // False when the window, the context or the shaders could not be made;
  // error() says why (it has been logged too). The engine exists either way.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  // The failure was that there is no display to show a window on.
  bool noDisplay() const { return noDisplay_; }

  Engine& engine() { return *engine_; }
  GLRenderBackend& renderer() { return backend_; }
  SDL_Window* window() const { return window_; }

  // Handles the window's events, runs one frame and shows it. False once
  // the window has been closed or quit was asked for (no frame runs then).
  bool Step();
  // Steps until the window closes or quit is asked for, or maxFrames have
  // run (when not negative), then closes. The number of frames run.
  int Run(int maxFrames = -1);
  // Runs one frame and returns the window's picture of it (opaque, row 0 at
  // the bottom); null when no frame could run.
  std::unique_ptr<Texture2D> CaptureFrame();

  // Asks for the window to close, as its close button does.
  void RequestClose() { closeRequested_ = true; }
  // Shuts the scenes down, frees the GPU objects and closes the window.
  // Runs once; the destructor calls it.
  void Close();
  bool closed() const { return closed_; }

 private:
  bool Open(const DesktopOptions& options);
  bool StartVideo();
  bool MakeWindow(const DesktopOptions& options, bool& multisampleRefused);
  void ReportMultisampling(int asked, bool multisampleRefused);
  bool PumpEvents();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void UpdateScreenSize();
  bool RunFrame();
  // The installed WindowOverlay, if any, over the frame just run.
  void DrawOverlay();

  std::unique_ptr<Engine> engine_;
  GLRenderBackend backend_;
  SdlInput input_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  ManualClock* manualClock_ = nullptr;
  double fixedDelta_ = 0;
  double lastFrameTime_ = -1;
  bool sdlStarted_ = false;
  bool ok_ = false;
  bool noDisplay_ = false;
  bool closeRequested_ = false;
  bool closed_ = false;
  std::string error_;
};

}  // namespace engine
