/*
 * Declares the shared state record and two classes of static functions that read and change it.
 * Application covers the platform, identity and running of the program, Screen the surface and
 * sleep setting; neither holds data of its own, since both work on the same ApplicationState.
 */
#pragma once
// Application and screen facts, and the lifecycle the platform reports.

#include <filesystem>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Rect.h"

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

// The defaults describe a headless desktop run, so the state is usable before any backend fills it
// in.
struct ApplicationState {
  RuntimePlatform platform = RuntimePlatform::Desktop;
  std::filesystem::path persistentDataPath;
  std::string version = "1.0.0";
  int versionCode = 1;
  // The application's own (its store package name); set by the application.
  std::string identifier = "com.example.app";
  std::string systemLanguage = "English";
  int targetFrameRate = -1;
  bool runInBackground = true;
  bool multiTouchEnabled = true;
  bool paused = false;
  bool focused = true;
  bool quitRequested = false;
  bool headless = true;

  int screenWidth = 540;
  int screenHeight = 960;
  float dpi = 160;
  int sleepTimeout = -2;  // SystemSetting

  Event<bool> focusChanged;
  Event<> quitting;
};

class Application {
 public:
  static RuntimePlatform platform();
  static bool isMobilePlatform();
  static bool isEditor() { return false; }
  static const std::filesystem::path& persistentDataPath();
  static const std::string& version();
  static const std::string& identifier();
  static const std::string& systemLanguage();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool runInBackground();
  static void SetRunInBackground(bool run);
  static bool isFocused();
  static bool isHeadless();
  static void Quit();
  // The reference is mutable, which is how fields without a setter here, such as platform or
  // paused, can be written.
  static ApplicationState& State();
};

class Screen {
 public:
  static constexpr int NeverSleep = -1;
  // The default of sleepTimeout repeats this number, so the two must change together.
  static constexpr int SystemSetting = -2;

  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  // The backend reports the size of its surface.
  static void SetSize(int width, int height);
};

}  // namespace engine
