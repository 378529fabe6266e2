/*
 * Opens an SDL window with an OpenGL context, feeds its events to the engine and shows the
 * finished frames. The constructor builds the engine, then Open starts video, makes the window and
 * readies the render backend; if that fails, ok_ stays false and Step and CaptureFrame run
 * nothing. A frame goes through PumpEvents, RunFrame and a buffer swap, and CaptureFrame reads the
 * picture back just before the swap. Close takes everything down in a fixed order, from the scenes
 * to SDL itself.
 */
#include "engine/backend/sdl_gl/DesktopDriver.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string_view>

#include "engine/backend/sdl_gl/WindowOverlay.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A long stall (a debugger, a dragged window) must not turn into one huge step.
constexpr double kMaxFrameDelta = 0.25;

// Must run before SDL_CreateWindow, because SDL chooses the window's pixel format from these
// values; MakeWindow therefore calls it again before its second try.
void SetContextAttributes(int samples) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// SDL's video drivers whose windows no one sees.
bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// The displays the environment names ("DISPLAY ':0'"), empty when none.
std::string NamedDisplays() {
  std::string names;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = SDL_getenv(variable);
    if (!value || !*value) continue;
    if (!names.empty()) names += " and ";
    names += std::string(variable) + " '" + value + "'";
  }
  return names;
}

// A busy X server now and then drops a connection as it opens, and SDL then
// moves on to a driver that shows nothing: a named display gets this many
// tries, 20 ms apart and doubling, before it counts as not there.
constexpr int kDisplayTries = 5;

}  // namespace

DesktopDriver::DesktopDriver(DesktopOptions options) : fixedDelta_(options.fixedDelta) {
  EngineOptions engineOptions = std::move(options.engine);
  engineOptions.headless = false;
  if (fixedDelta_ > 0) {
    auto clock = std::make_unique<ManualClock>();
    // A non-owning pointer, kept because the options take the clock itself. Being non-null is also
    // what makes RunFrame use the fixed step.
    manualClock_ = clock.get();
    engineOptions.clock = std::move(clock);
  }
  engine_ = std::make_unique<Engine>(std::move(engineOptions));
  ok_ = Open(options);
  if (!ok_) {
    Debug::LogError("Desktop window: " + error_);
    return;
  }
  UpdateScreenSize();
  // The backend joins the engine after Open has succeeded, so a failed window leaves an engine
  // that never calls into it.
  engine_->AddSystem(FramePhase::Render, &backend_);
  RenderBackend::SetCurrent(&backend_);
}

DesktopDriver::~DesktopDriver() {
  // Close still needs the engine to shut the scenes down, so the engine is freed after it.
  Close();
  engine_.reset();
}

// The steps build on one another: the version check and the backend need a current context, which
// needs the window. A failure returns at once with error_ set and leaves what was already made to
// Close, which tests each handle before freeing it.
bool DesktopDriver::Open(const DesktopOptions& options) {
  if (!StartVideo()) return false;
  bool multisampleRefused = false;
  if (!MakeWindow(options, multisampleRefused)) return false;
  SDL_GL_MakeCurrent(window_, context_);
  // The version comes as major times 10 plus minor, so 3.3 is 33, and 21 is reported as "2.1".
  if (epoxy_gl_version() < 33) {
    error_ = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) +
             " is older than 3.3";
    return false;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  if (!backend_.Initialize(error_)) return false;
  Debug::Log(std::string("Desktop window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")");
  ReportMultisampling(options.samples > 1 ? options.samples : 0, multisampleRefused);
  return true;
}

bool DesktopDriver::StartVideo() {
  // SDL_GetHint also sees the environment variable of that name, so such a request is refused
  // before SDL starts and without retries.
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (chosen && ShowsNothing(chosen)) {
    noDisplay_ = true;
    error_ = std::string("no display found: SDL_VIDEODRIVER asks for '") + chosen +
             "', which shows nothing; xvfb-run gives a virtual one";
    return false;
  }
  const std::string displays = NamedDisplays();
  for (int attempt = 1;; ++attempt) {
    // Only video and events: sound opens its own subsystem, and a machine
    // without an audio device must still show the game.
    std::string failure;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      failure = std::string("SDL video did not start: ") + SDL_GetError();
    } else {
      const char* driver = SDL_GetCurrentVideoDriver();
      if (!driver || !ShowsNothing(driver)) {
        sdlStarted_ = true;
        return true;
      }
      // Without a display SDL falls back to a driver whose windows nobody
      // sees; a game drawn there would run for ever with no one to close it.
      failure = std::string("SDL fell back to its '") + driver + "' video driver, which shows nothing";
      // Subsystem starts are counted: without this, the next try would find video already running
      // and keep the same driver.
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // With no display named there is nothing to wait for, so the first failure is final.
    if (displays.empty() || attempt == kDisplayTries) {
      noDisplay_ = true;
      const std::string where = displays.empty() ? "DISPLAY and WAYLAND_DISPLAY are unset"
                                                 : displays + " did not answer in " + std::to_string(attempt) + " tries";
      error_ = "no display found: " + where + ", and " + failure + "; xvfb-run gives a virtual one";
      return false;
    }
    // Waits 20, 40, 80 and 160 ms after tries 1 to 4, 300 ms in all; a fifth failure has already
    // returned above.
    SDL_Delay(20u << (attempt - 1));
  }
}

bool DesktopDriver::MakeWindow(const DesktopOptions& options, bool& multisampleRefused) {
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  const int asked = options.samples > 1 ? options.samples : 0;
  // Asking for 4 tries 4 and then 0; asking for 0 or 1 makes a single try, as the break below ends
  // the loop.
  for (int samples : {asked, 0}) {
    SetContextAttributes(samples);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      multisampleRefused = samples != asked;
      return true;
    }
    // The pixel format is fixed when a window is made, so the next try needs a new window, not
    // just a new context.
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (asked == 0) break;
  }
  error_ = std::string("no OpenGL 3.3 core window: ") + SDL_GetError();
  return false;
}

void DesktopDriver::ReportMultisampling(int asked, bool multisampleRefused) {
  // Reports the count the backend read from the window, which can differ from the one asked for.
  const int samples = backend_.windowSamples();
  if (samples > 0) {
    Debug::Log("window: " + std::to_string(samples) + "x multisampling");
  } else if (asked == 0) {
    Debug::Log("window: no multisampling (none asked for)");
  } else {
    Debug::LogWarning("window: no multisampling (asked for " + std::to_string(asked) + "x): " +
                      (multisampleRefused ? "the display refused a multisampled window"
                                          : "the display gave a window without samples"));
  }
}

void DesktopDriver::UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // A size without area is ignored, so the last usable screen size stays in force.
  if (w > 0 && h > 0) Screen::SetSize(w, h);
}

void DesktopDriver::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The input is let go before the engine hears of the loss. Gaining focus reverses the two
      // notices: the pause ends first, then focus returns.
      input_.ReleaseAll();
      engine_->SetApplicationFocused(false);
      engine_->SetApplicationPaused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      engine_->SetApplicationPaused(false);
      engine_->SetApplicationFocused(true);
      break;
    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
    default: break;
  }
}

bool DesktopDriver::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      closeRequested_ = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      // Events of another window are dropped here, and window events reach neither the overlay nor
      // the input.
      if (event.window.windowID == SDL_GetWindowID(window_)) HandleWindowEvent(event.window);
    } else if (WindowOverlay* overlay = WindowOverlay::Installed(); !overlay || !overlay->HandleEvent(event)) {
      input_.Handle(event, window_);
    }
  }
  return !closeRequested_ && !engine_->quitRequested();
}

bool DesktopDriver::RunFrame() {
  double delta = fixedDelta_;
  if (manualClock_) {
    manualClock_->Advance(fixedDelta_);
  } else {
    const double now = engine_->clock().Now();
    // The first frame has no predecessor and takes 1/60 s. Later ones are clamped: a 3 s stall
    // counts as 0.25 s, and a clock that ran backwards as 0.
    delta = lastFrameTime_ < 0 ? 1.0 / 60.0 : std::clamp(now - lastFrameTime_, 0.0, kMaxFrameDelta);
    lastFrameTime_ = now;
  }
  engine_->Frame(delta);
  DrawOverlay();
  return true;
}

void DesktopDriver::DrawOverlay() {
  WindowOverlay* overlay = WindowOverlay::Installed();
  if (!overlay) return;
  // Over the finished frame in the window's own buffer, whatever the passes left bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::width(), Screen::height());
  overlay->Draw(window_);
}

bool DesktopDriver::Step() {
  // PumpEvents comes last in the test, so a failed or closed driver polls no events.
  if (!ok_ || closed_ || !PumpEvents()) return false;
  RunFrame();
  SDL_GL_SwapWindow(window_);
  return !closeRequested_ && !engine_->quitRequested();
}

int DesktopDriver::Run(int maxFrames) {
  // Frames are counted from the engine's own counter, relative to the start: with 10 already run
  // and maxFrames 5, the loop ends at 15. This also counts a last frame during which quit was
  // asked for, although its Step returns false.
  const std::uint64_t start = engine_->timeState().frameCount;
  auto ran = [&] { return static_cast<int>(engine_->timeState().frameCount - start); };
  while ((maxFrames < 0 || ran() < maxFrames) && Step()) {
  }
  const int frames = ran();
  Close();
  return frames;
}

std::unique_ptr<Texture2D> DesktopDriver::CaptureFrame() {
  if (!ok_ || closed_ || !PumpEvents()) return nullptr;
  RunFrame();
  const int w = Screen::width();
  const int h = Screen::height();
  auto picture = std::make_unique<Texture2D>(w, h, TextureFormat::RGBA32);
  picture->SetName("Screen capture");
  std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Null means the window. This has to precede the swap, after which the back buffer's content is
  // undefined.
  backend_.ReadPixels(nullptr, RectInt(0, 0, w, h), pixels);
  picture->SetPixels32(pixels);
  picture->Apply();
  SDL_GL_SwapWindow(window_);
  return picture;
}

void DesktopDriver::Close() {
  if (closed_) return;
  // Set before the teardown, so that a Close made from within the shutdown returns at once.
  closed_ = true;
  // Scenes first, while the context still exists, so teardown code may
  // still read back or free what it drew.
  if (engine_) {
    engine_->RemoveSystem(&backend_);
    engine_->Shutdown();
  }
  // Another backend may have become current since; that one is left in place.
  if (RenderBackend::Current() == &backend_) RenderBackend::SetCurrent(nullptr);
  if (context_) {
    // Freeing GPU objects needs the context, so the backend goes before it, and the context before
    // its window.
    backend_.Release();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (sdlStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
  }
}

}  // namespace engine
