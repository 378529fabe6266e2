// gameshots OUT_DIR [--seed N] [--levels N] [--frames N]: the game's
// screenshots, taken from the real game in its window. It starts the game
// as the application does (launcher scene first, a fixed 1/60 s step, no
// vsync, a fresh data folder of its own), lets the whole-game bot play
// --levels levels with --seed, and each frame looks at what is shown. The
// first time a wanted view is up it writes OUT_DIR/<name>.png:
//   consent home won customer sale special game-settings
//                    still views: the bot is paused while the view settles
//                    (the picture unchanged for a few frames, or a ceiling
//                    of frames for views that keep moving), then goes on
//   carve cut paint  a stage mid-work: half the cover carved, the saw
//                    part way along its line, a layer part painted
// The bot never opens the game settings: once the home picture is taken,
// the tool taps the gear with a finger of its own and the bot, resumed,
// closes the popup with its cross. Consent rules apply to no desktop user,
// so the tool starts the game with an ad stand-in that says they apply:
// the launcher then asks, on the fresh data folder, as it would on a phone.
// Exits 0 when every picture is written, 1 naming those never seen within
// --frames frames (or when the bot failed), 2 for a bad command line.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/backend/sdl_gl/DesktopDriver.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Fingers.h"
#include "engine/render/Texture2D.h"
#include "framework/capture/PngFile.h"
#include "framework/config/GlobalConfig.h"
#include "framework/popups/Popup.h"
#include "game/bot/BotEyes.h"
#include "game/bot/BotFinger.h"
#include "game/bot/GameBot.h"
#include "game/debug/DebugUtils.h"
#include "game/launch/AppConsts.h"
#include "game/level/LevelRoot.h"
#include "game/popups/GameSettingsPopup.h"
#include "game/popups/PopupSpecial.h"
#include "game/sale/SoldView.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LauncherScene.h"
#include "game/screens/CommonUI.h"
#include "platform/ads/DesktopAdSdk.h"
#include "engine/render/Camera.h"
#include "workpiece/WoodData.h"
#include "workpiece/WoodObject.h"

namespace {

constexpr const char* kUsage = "usage: gameshots OUT_DIR [--seed N] [--levels N] [--frames N]";
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The tool's own finger, apart from the bot's.
constexpr int kFingerId = GameBot::FingerId + 1;
// A still view is settled when this many frames in a row show the same
// picture; one that keeps moving (a pulsing label, a banner) is taken after
// the ceiling, when every opening tween and fade is long done.
constexpr int kStillFrames = 10;
constexpr int kSettleCeiling = 120;
// Frames the gear's popup may take to open before the tool gives up on it.
constexpr int kOpenFrames = 120;
// Frames a still view may take to show all it shows (a button that comes
// after a wait) before it is taken as it is.
constexpr int kReadyCeiling = 300;
// How far along its first sweep of a layer the paint picture is taken.
constexpr float kPaintShare = 0.5f;

struct Args {
  std::filesystem::path out;
  std::uint32_t seed = 5;
  int levels = 6;
  int frames = 0;  // 0: the bot's own ceiling for that many levels
};

bool ParseWhole(std::string_view text, long long low, long long high, long long& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

std::optional<Args> Parse(int argc, char** argv) {
  Args args;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    long long value = 0;
    if (arg == "--seed" && i + 1 < argc && ParseWhole(argv[i + 1], 0, UINT32_MAX, value)) {
      args.seed = static_cast<std::uint32_t>(value);
      ++i;
    } else if (arg == "--levels" && i + 1 < argc && ParseWhole(argv[i + 1], 1, GameBot::MaxLevels, value)) {
      args.levels = static_cast<int>(value);
      ++i;
    } else if (arg == "--frames" && i + 1 < argc && ParseWhole(argv[i + 1], 1, 100000000, value)) {
      args.frames = static_cast<int>(value);
      ++i;
    } else if (args.out.empty() && !arg.empty() && arg.front() != '-') {
      args.out = arg;
    } else {
      return std::nullopt;
    }
  }
  if (args.out.empty()) return std::nullopt;
  if (args.frames == 0) args.frames = GameBot::FrameCeiling(args.levels);
  return args;
}

// ---- the ad stand-in that says consent rules apply ------------------------------

// The desktop stand-in, unchanged but for its answer on consent. Its clock
// is the engine's fixed-step time, not the wall clock the game gives it in
// the window: a banner that came a little sooner or later would move what
// the bot's sweeps avoid, and a seed would not give the same pictures.
class ConsentAskingAdSdk final : public platform::AdSdk {
 public:
  ConsentAskingAdSdk() = default;
  ~ConsentAskingAdSdk() override { inner_.reset(); }  // joins its worker before the relays go
  // Makes the stand-in as the game's start-up does, once the engine runs
  // (its settings come from the data folder): seeded, delivering only at
  // the frame's wait.
  void Start() {
    platform::DesktopAdSdk::Options options;
    options.clock = [seconds = seconds_] { return seconds->load(); };
    options.seed = engine::Random::Generator().NextUInt();
    options.deliverWhenWaited = true;
    seconds_->store(engine::Time::unscaledTimeAsDouble());
    inner_ = std::make_unique<platform::DesktopAdSdk>(std::move(options));
    inner_->SetCallbacks(Relays());
  }
  ConsentAskingAdSdk(const ConsentAskingAdSdk&) = delete;
  ConsentAskingAdSdk& operator=(const ConsentAskingAdSdk&) = delete;

  // Once a frame: the engine's time, and whatever fell due by it delivered.
  void Mirror() {
    seconds_->store(engine::Time::unscaledTimeAsDouble());
    inner_->WaitForDue();
  }

  void Initialize(const platform::AdSdkConfiguration& configuration) override { inner_->Initialize(configuration); }
  void LoadPluginsForAdUnits(const std::vector<std::string>& units) override { inner_->LoadPluginsForAdUnits(units); }
  bool IsInitialized() const override { return inner_->IsInitialized(); }
  std::optional<bool> IsConsentApplicable() const override {
    return inner_->IsInitialized() ? std::optional<bool>(true) : std::nullopt;
  }
  void GrantConsent() override { inner_->GrantConsent(); }
  void RevokeConsent() override { inner_->RevokeConsent(); }
  platform::AdConsentStatus CurrentConsentStatus() const override { return inner_->CurrentConsentStatus(); }
  void CreateBanner(const std::string& unit, platform::AdBannerPosition position, platform::AdSize size) override {
    inner_->CreateBanner(unit, position, size);
  }
  void ShowBanner(const std::string& unit, bool show) override { inner_->ShowBanner(unit, show); }
  void DestroyBanner(const std::string& unit) override { inner_->DestroyBanner(unit); }
  void RequestInterstitial(const std::string& unit, const std::string& keywords,
                           const std::string& userDataKeywords) override {
    inner_->RequestInterstitial(unit, keywords, userDataKeywords);
  }
  bool IsInterstitialReady(const std::string& unit) const override { return inner_->IsInterstitialReady(unit); }
  void ShowInterstitial(const std::string& unit) override { inner_->ShowInterstitial(unit); }
  void RequestRewarded(const std::string& unit, const platform::AdRewardedRequest& request) override {
    inner_->RequestRewarded(unit, request);
  }
  bool HasRewarded(const std::string& unit) const override { return inner_->HasRewarded(unit); }
  void ShowRewarded(const std::string& unit, const std::string& customData) override {
    inner_->ShowRewarded(unit, customData);
  }

 private:
  // Passes one callback of the stand-in on to the game's set.
  template <class Member>
  auto Relay(Member platform::AdSdkCallbacks::*member) {
    return [this, member](auto&&... args) { Notify(member, std::forward<decltype(args)>(args)...); };
  }

  platform::AdSdkCallbacks Relays() {
    platform::AdSdkCallbacks set;
    set.initialised = [this](std::optional<bool>) {
      Notify(&platform::AdSdkCallbacks::initialised, std::optional<bool>(true));
    };
    set.bannerLoaded = Relay(&platform::AdSdkCallbacks::bannerLoaded);
    set.bannerFailed = Relay(&platform::AdSdkCallbacks::bannerFailed);
    set.interstitialLoaded = Relay(&platform::AdSdkCallbacks::interstitialLoaded);
    set.interstitialFailed = Relay(&platform::AdSdkCallbacks::interstitialFailed);
    set.interstitialDismissed = Relay(&platform::AdSdkCallbacks::interstitialDismissed);
    set.interstitialExpired = Relay(&platform::AdSdkCallbacks::interstitialExpired);
    set.interstitialShown = Relay(&platform::AdSdkCallbacks::interstitialShown);
    set.interstitialClicked = Relay(&platform::AdSdkCallbacks::interstitialClicked);
    set.rewardedLoaded = Relay(&platform::AdSdkCallbacks::rewardedLoaded);
    set.rewardedFailedToLoad = Relay(&platform::AdSdkCallbacks::rewardedFailedToLoad);
    set.rewardedFailedToPlay = Relay(&platform::AdSdkCallbacks::rewardedFailedToPlay);
    set.rewardedShown = Relay(&platform::AdSdkCallbacks::rewardedShown);
    set.rewardedClosed = Relay(&platform::AdSdkCallbacks::rewardedClosed);
    set.rewardedExpired = Relay(&platform::AdSdkCallbacks::rewardedExpired);
    set.rewardedClicked = Relay(&platform::AdSdkCallbacks::rewardedClicked);
    set.rewardReceived = Relay(&platform::AdSdkCallbacks::rewardReceived);
    set.impressionTracked = Relay(&platform::AdSdkCallbacks::impressionTracked);
    return set;
  }

  std::shared_ptr<std::atomic<double>> seconds_ = std::make_shared<std::atomic<double>>(0.0);
  std::unique_ptr<platform::DesktopAdSdk> inner_;
};

// ---- what is on screen ------------------------------------------------------------

bool Uncovered(const BotEyes& eyes) { return !eyes.dialog() && !eyes.ad() && !eyes.popup(); }

// The level in play at that stage, uncovered.
const LevelRoot* Playing(const BotEyes& eyes, LevelRoot::Stage stage) {
  const LevelRoot* root = eyes.root();
  if (!Uncovered(eyes) || !eyes.gameScreen() || !root || !root->playing() || root->stage() != stage) return nullptr;
  return root;
}

// The share of the cover's carvable cells carved so far.
float CarvedShare(const LevelRoot& root) {
  const WoodData* data = root.woodObject ? root.woodObject->data() : nullptr;
  if (!data) return 0;
  long long carved = 0;
  long long carvable = 0;
  for (const auto& column : data->coverSpatials)
    for (const auto& block : column) {
      carved += block.carvedCount - block.precarvedCount;
      carvable += block.length - block.precarvedCount;
    }
  return carvable > 0 ? static_cast<float>(carved) / static_cast<float>(carvable) : 0;
}

float CutShare(const LevelRoot& root) {
  const WoodObject* wood = root.woodObject.get();
  return wood && wood->cutMaxDistance() > 0 ? wood->cutDistance() / wood->cutMaxDistance() : 0;
}

template <class T>
bool PopupShown(const BotEyes& eyes) {
  const Vantle::Popup* popup = eyes.popup();
  return !eyes.dialog() && !eyes.ad() && dynamic_cast<const T*>(popup) && popup->state() == Vantle::Popup::State::Shown;
}

bool BotFingerDown() {
  const engine::Finger* finger = engine::FingerInput::FindFinger(GameBot::FingerId);
  return finger && finger->set;
}

// ---- the pictures ----------------------------------------------------------------------

struct Shot {
  const char* name;
  bool still;  // settled with the bot paused; otherwise taken on the frame it is up
  std::function<bool(const BotEyes&)> up;
  // A still view is settled only once this holds too (empty: at once).
  std::function<bool(const BotEyes&)> ready = {};
  bool written = false;
};

// The frames of the bot's sweep over the product, planned as the bot plans
// it: one move a frame.
int PaintSweepFrames(const LevelRoot& root) {
  const WoodObject* wood = root.woodObject.get();
  const MeshObject* product = wood ? wood->innerMesh.get() : nullptr;
  if (!product || !product->mr || !root.cam) return 0;
  const float lift = root.Config().inputOffset * static_cast<float>(engine::Screen::height());
  std::vector<engine::Vector2> path =
      BotFinger(kFingerId).PlanSweep(*root.cam, product->mr->bounds(), root.Config().paintRadius, lift);
  BotEyes::StartOffTheInterface(path);
  return static_cast<int>(path.size());
}

class ShotTaker {
 public:
  ShotTaker(engine::DesktopDriver& driver, GameBot* bot, std::filesystem::path out)
      : driver_(driver), bot_(bot), out_(std::move(out)) {}

  // Runs one frame; false once the run is over (every picture written, the
  // bot finished or failed, or the window closed).
  bool Frame() {
    eyes_.Look();
    switch (phase_) {
      case Phase::Watching: return Watch();
      case Phase::Settling: return Settle();
      case Phase::Tapping: return Tap();
      case Phase::Opening: return AwaitGearPopup();
    }
    return false;
  }

  std::vector<std::string> Missing() const {
    std::vector<std::string> missing;
    for (const Shot& shot : shots_)
      if (!shot.written) missing.emplace_back(shot.name);
    return missing;
  }
  bool failed() const { return failed_; }

 private:
  enum class Phase { Watching, Settling, Tapping, Opening };

  bool Watch() {
    if (!bot_ || bot_->outcome() != GameBot::Outcome::Running) return false;
    HideDebugPanel();
    FollowPaintSweep();
    for (Shot& shot : shots_) {
      if (shot.written || !shot.up(eyes_)) continue;
      if (!shot.still) {
        std::unique_ptr<engine::Texture2D> picture = driver_.CaptureFrame();
        return picture && Write(shot, *picture);
      }
      // A finger of the bot's held down would hold on through the pause.
      if (BotFingerDown()) break;
      bot_->SetEnabled(false);
      return BeginSettling(shot);
    }
    return driver_.Step();
  }

  // The pictures show the game as a player's build does: the debug panel a
  // development build opens at the game's start goes once the home screen is up.
  void HideDebugPanel() {
    if (debugPanelHidden_ || !eyes_.home()) return;
    TarsinExtra::DebugUtils::ToggleDebugUI(false);
    debugPanelHidden_ = true;
  }

  // Counts the frames of a sweep of the paint stage, and plans its length when it starts.
  void FollowPaintSweep() {
    const LevelRoot* root = Playing(eyes_, LevelRoot::Stage::Paint);
    // A decal on its way in takes no paint yet: the sweep counts once it lies still.
    if (!root || !root->woodObject || root->woodObject->isTransitioning() || !BotFingerDown()) {
      paintFrames_ = 0;
      return;
    }
    if (paintFrames_++ == 0) paintTarget_ = std::max(1, static_cast<int>(kPaintShare * PaintSweepFrames(*root)));
  }

  bool BeginSettling(Shot& shot) {
    settling_ = &shot;
    waitedReady_ = 0;
    settled_ = 0;
    stillFor_ = 0;
    last_.clear();
    phase_ = Phase::Settling;
    return Settle();
  }

  bool Settle() {
    if (!settling_->up(eyes_)) {  // gone before it settled: taken the next time
      Resume();
      return driver_.Step();
    }
    if (settling_->ready && !settling_->ready(eyes_) && ++waitedReady_ < kReadyCeiling) return driver_.Step();
    std::unique_ptr<engine::Texture2D> picture = driver_.CaptureFrame();
    if (!picture) return false;
    const std::span<const std::uint8_t> pixels = std::as_const(*picture).GetRawTextureData();
    stillFor_ = std::equal(pixels.begin(), pixels.end(), last_.begin(), last_.end()) ? stillFor_ + 1 : 0;
    last_.assign(pixels.begin(), pixels.end());
    if (stillFor_ < kStillFrames && ++settled_ < kSettleCeiling) return true;
    Shot& shot = *settling_;
    if (!Write(shot, *picture)) return false;
    if (std::string_view(shot.name) == "home" && !Find("game-settings").written) {
      phase_ = Phase::Tapping;
      tapFrame_ = 0;
      return true;
    }
    Resume();
    return true;
  }

  // Down on the gear on one frame, up on the next: a click.
  bool Tap() {
    const CommonUI* common = engine::FindObjectOfType<CommonUI>();
    const std::optional<engine::Vector2> gear =
        common ? BotEyes::PressableNamed(common->transform(), "Settings") : std::nullopt;
    if (!gear) {
      engine::Debug::LogWarning("gameshots: the settings gear cannot be pressed on the home screen");
      Resume();
      return driver_.Step();
    }
    if (tapFrame_++ == 0) {
      engine::FingerInput::InjectDown(kFingerId, *gear);
    } else {
      engine::FingerInput::InjectUp(kFingerId, *gear);
      phase_ = Phase::Opening;
      openFrames_ = 0;
    }
    return driver_.Step();
  }

  bool AwaitGearPopup() {
    Shot& settings = Find("game-settings");
    if (settings.up(eyes_)) return BeginSettling(settings);
    if (++openFrames_ > kOpenFrames) {
      engine::Debug::LogWarning("gameshots: the gear opened no settings popup");
      Resume();
    }
    return driver_.Step();
  }

  void Resume() {
    settling_ = nullptr;
    if (bot_) bot_->SetEnabled(true);
    phase_ = Phase::Watching;
  }

  bool Write(Shot& shot, const engine::Texture2D& picture) {
    const std::string path = (out_ / (std::string(shot.name) + ".png")).string();
    if (picture.width() != kWidth || picture.height() != kHeight) {
      engine::Debug::LogWarning("gameshots: the window gave " + std::to_string(picture.width()) + " x " +
                                std::to_string(picture.height()) + ", not " + std::to_string(kWidth) + " x " +
                                std::to_string(kHeight));
      failed_ = true;
      return false;
    }
    const std::string error = PngFile::WriteTextureCreatingFolders(picture, path);
    if (!error.empty()) {
      engine::Debug::LogWarning("gameshots: could not write " + path + ": " + error);
      failed_ = true;
      return false;
    }
    shot.written = true;
    engine::Debug::Log("gameshots: wrote " + path + " at frame " + std::to_string(engine::Time::frameCount()));
    for (const Shot& each : shots_)
      if (!each.written) return true;
    return false;  // the last one: the run is done
  }

  Shot& Find(std::string_view name) {
    for (Shot& shot : shots_)
      if (name == shot.name) return shot;
    return shots_.front();
  }

  engine::DesktopDriver& driver_;
  engine::Ref<GameBot> bot_;
  std::filesystem::path out_;
  BotEyes eyes_;
  Phase phase_ = Phase::Watching;
  Shot* settling_ = nullptr;
  int waitedReady_ = 0;
  int settled_ = 0;
  int stillFor_ = 0;
  std::vector<std::uint8_t> last_;
  int tapFrame_ = 0;
  int openFrames_ = 0;
  int paintFrames_ = 0;
  int paintTarget_ = 1;
  bool failed_ = false;
  bool debugPanelHidden_ = false;

  std::array<Shot, 10> shots_{{
      {"consent", true, [](const BotEyes& e) { return e.consent() && Uncovered(e); }},
      {"home", true, [](const BotEyes& e) { return e.home() && Uncovered(e); }},
      {"carve", false,
       [](const BotEyes& e) {
         const LevelRoot* root = Playing(e, LevelRoot::Stage::Carve);
         return root && CarvedShare(*root) >= 0.5f;
       }},
      {"cut", false,
       [](const BotEyes& e) {
         const LevelRoot* root = Playing(e, LevelRoot::Stage::Cut);
         return root && CutShare(*root) >= 0.4f;
       }},
      {"paint", false, [this](const BotEyes&) { return paintFrames_ > 0 && paintFrames_ >= paintTarget_; }},
      {"won", true, [](const BotEyes& e) { return e.won() && !e.clientView() && !e.soldView() && Uncovered(e); }},
      {"customer", true, [](const BotEyes& e) { return e.clientView() && !e.soldView() && Uncovered(e); }},
      // With its "no thanks", which comes after a wait.
      {"sale", true, [](const BotEyes& e) { return e.soldView() && Uncovered(e); },
       [](const BotEyes& e) { return BotEyes::FindNamed(e.soldView()->transform(), "No Thanks") != nullptr; }},
      {"special", true, [](const BotEyes& e) { return PopupShown<PopupSpecial>(e); }},
      // Opened by the tool's tap on the gear, after the home picture.
      {"game-settings", true, [](const BotEyes& e) { return PopupShown<GameSettingsPopup>(e); }},
  }};
};

// A fresh folder of the tool's own for the game's data, removed at the end.
std::filesystem::path MakeDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gameshots-XXXXXX").string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

int Run(const Args& args, const std::filesystem::path& dataPath) {
  engine::DataFolder::Opened data = engine::DataFolder::Open(dataPath, "woodpiece.lock");
  if (!data.folder) {
    engine::Debug::LogError("gameshots: cannot use the data folder " + dataPath.string() + ": " + data.reason);
    return 1;
  }
  // Made before the window and gone after it: the game calls it until it shuts down.
  ConsentAskingAdSdk ads;

  engine::DesktopOptions desktop;
  desktop.title = "Woodpiece: screenshots";
  desktop.engine.dataPath = dataPath;
  desktop.engine.dataFolder = std::move(data.folder);
  desktop.engine.seed = args.seed;
  desktop.fixedDelta = 1.0 / 60.0;
  desktop.vsync = false;
  engine::DesktopDriver driver(std::move(desktop));
  if (!driver.ok()) {
    engine::Debug::LogError("gameshots: no window (" + driver.error() + ")");
    return 1;
  }
  driver.engine().application().identifier = std::string(Global::AppID);
  ads.Start();
  platform::AdSdk::Install(&ads);

  auto& scenes = driver.engine().scenes();
  LauncherScene::Options launcher;
  launcher.installDesktopAdSdk = false;  // the stand-in above serves instead
  LauncherScene::Register(scenes, launcher);
  GameScene::Register(scenes);
  GameBot::Settings settings;
  settings.levels = args.levels;
  settings.seed = args.seed;
  settings.quitWhenFinished = false;
  GameBot* bot = GameBot::Install(settings);
  if (!bot || !scenes.LoadScene(std::string(TarsinExtra::AppConsts::LauncherScenePath))) return 1;
  const engine::Ref<GameBot> played(bot);

  ShotTaker shots(driver, bot, args.out);
  for (int frame = 0; frame < args.frames; ++frame) {
    ads.Mirror();
    if (!shots.Frame()) break;
  }
  const bool botFailed = !played || played->outcome() == GameBot::Outcome::Failed;
  const std::vector<std::string> missing = shots.Missing();
  driver.Close();

  if (botFailed) engine::Debug::LogError("gameshots: the bot failed (its reason is logged above)");
  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name + ".png";
    engine::Debug::LogError("gameshots: never seen: " + names);
  }
  return botFailed || shots.failed() || !missing.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetLoggerName("gameshots");
  const std::optional<Args> args = Parse(argc, argv);
  if (!args) {
    engine::Debug::LogError(kUsage);
    return 2;
  }
  const std::filesystem::path dataPath = MakeDataFolder();
  if (dataPath.empty()) {
    engine::Debug::LogError("gameshots: cannot make a temporary data folder");
    return 1;
  }
  const int status = Run(*args, dataPath);
  std::error_code ignored;
  std::filesystem::remove_all(dataPath, ignored);
  return status;
}
