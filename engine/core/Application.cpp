/*
 * Static access to the one ApplicationState reached through the engine. Each call looks the state
 * up afresh, so nothing is cached here and a value set is what the next getter returns. Setters
 * store what they are given without checking it, while Quit goes to the engine as a request.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

ApplicationState& Application::State() { return Engine::Get().application(); }

RuntimePlatform Application::platform() { return State().platform; }
// Anything other than Desktop counts as mobile, including a platform later added to the enum.
bool Application::isMobilePlatform() { return State().platform != RuntimePlatform::Desktop; }
const std::filesystem::path& Application::persistentDataPath() { return State().persistentDataPath; }
const std::string& Application::version() { return State().version; }
const std::string& Application::identifier() { return State().identifier; }
const std::string& Application::systemLanguage() { return State().systemLanguage; }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }
bool Application::isFocused() { return State().focused; }
bool Application::isHeadless() { return State().headless; }
void Application::Quit() { Engine::Get().RequestQuit(); }

int Screen::width() { return Application::State().screenWidth; }
int Screen::height() { return Application::State().screenHeight; }
float Screen::dpi() { return Application::State().dpi; }
// The whole screen, so the default 540 by 960 gives Rect(0, 0, 540, 960).
Rect Screen::safeArea() { return Rect(0, 0, static_cast<float>(width()), static_cast<float>(height())); }
int Screen::sleepTimeout() { return Application::State().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { Application::State().sleepTimeout = timeout; }
void Screen::SetSize(int w, int h) {
  Application::State().screenWidth = w;
  Application::State().screenHeight = h;
}

}  // namespace engine
