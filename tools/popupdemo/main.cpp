// popupdemo [--screenshot FILE] [--frames N]: the popup demo scene in a
// window. With --screenshot it runs N frames (default 40) on a fixed step
// and writes the last one as a PNG; without, it runs until the window is
// closed (Escape closes the popup, Collect and the cross too).

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl_gl/DesktopDriver.h"
#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "framework/capture/PngFile.h"
#include "framework/popups/PopupDemoScene.h"

int main(int argc, char** argv) {
  std::filesystem::path screenshot;
  int frames = 40;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--frames" && i + 1 < argc) {
      const std::string_view v = argv[++i];
      if (std::from_chars(v.data(), v.data() + v.size(), frames).ec != std::errc() || frames < 1) {
        engine::Debug::LogError("--frames needs a whole number above 0");
        return 2;
      }
    } else {
      engine::Debug::LogError("usage: popupdemo [--screenshot FILE] [--frames N]");
      return 2;
    }
  }

  engine::DesktopOptions options;
  options.title = "Woodpiece: popups";
  if (!screenshot.empty()) {
    options.fixedDelta = 1.0 / 60.0;
    options.vsync = false;
  }
  engine::DesktopDriver driver(std::move(options));
  if (!driver.ok()) {
    engine::Debug::LogError("popupdemo: no window (" + driver.error() + ")");
    return 1;
  }
  Vantle::RegisterPopupDemoScene(driver.engine().scenes());
  if (!driver.engine().scenes().LoadScene(Vantle::kPopupDemoScene)) return 1;

  if (screenshot.empty()) {
    driver.Run();
    return 0;
  }
  for (int i = 1; i < frames && driver.Step(); ++i) {
  }
  const std::unique_ptr<engine::Texture2D> picture = driver.CaptureFrame();
  const bool ok = picture && PngFile::WriteTextureCreatingFolders(*picture, screenshot.string()).empty();
  if (ok) engine::Debug::Log("popupdemo: wrote " + screenshot.string());
  else engine::Debug::LogError("popupdemo: could not write " + screenshot.string());
  driver.Close();
  return ok ? 0 : 1;
}
