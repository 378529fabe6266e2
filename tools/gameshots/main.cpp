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
//   shop-colors paint-colors
//                    still views the bot comes to later: the colour shop
//                    once a pack is bought, with some affordable and some
//                    not; painting with a bought pack's row and the colour
//                    shop's badge
//   home-badges debug-overlay workshop-0 workshop-6 workshop-12
//   shop-tools-carve shop-tools-cut shop-tools-paint shop-tools-roulette
//   workshop-upgrade the tool's own tour (ShotTour), with the bot paused,
//                    on the first home screen after the pictures of the
//                    bot's first levels (consent to game-settings)
// The bot never opens the game settings: once the home picture is taken,
// the tool taps the gear with a finger of its own and the bot, resumed,
// closes the popup with its cross. Consent rules apply to no desktop user,
// so the tool starts the game with an ad stand-in that says they apply:
// the launcher then asks, on the fresh data folder, as it would on a phone.
// When the bot has played its levels before the tour came about, the tool
// waits a little longer on the home screen for it.
// Exits 0 when every picture is written, 1 naming those never seen within
// --frames frames (or when the bot failed), 2 for a bad command line.

#include <unistd.h>

#include <algorithm>
#include <array>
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
#include "game/colors/ColorSelectorView.h"
#include "game/colors/ColorSet.h"
#include "game/colors/ColorSetView.h"
#include "game/sale/SoldView.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LauncherScene.h"
#include "game/screens/CommonUI.h"
#include "game/screens/GameUI.h"
#include "game/shop/ColorShopNoti.h"
#include "game/shop/ShopItemView.h"
#include "game/shop/ShopPopup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/render/Camera.h"
#include "workpiece/WoodData.h"
#include "workpiece/WoodObject.h"
#include "tools/gameshots/ConsentAskingAdSdk.h"
#include "tools/gameshots/ShotTour.h"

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
// The colour shop's list counts as scrolled below this (1 is its top).
constexpr float kScrolledFromTop = 0.99f;
// Frames the tool waits, once the bot is done, for a home screen the tour
// can start on.
constexpr int kTourWait = 600;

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
  if (args.frames == 0) args.frames = GameBot::FrameCeiling(args.levels) + ShotTour::FrameCeiling() + kTourWait;
  return args;
}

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

// The colour shop with a pack bought, packs still to buy that the gold
// covers and packs it does not, opened on a later level so that its own
// scroll has moved the list down to the packs still to buy.
bool ColorShopMixed(const BotEyes& eyes) {
  if (!PopupShown<ShopPopup>(eyes)) return false;
  ShopPopup* shop = static_cast<ShopPopup*>(eyes.popup());
  if (!shop->scroll || shop->scroll->verticalNormalizedPosition() > kScrolledFromTop) return false;
  const auto& items = shop->items;
  const auto any = [&items](auto&& test) {
    return std::any_of(items.begin(), items.end(), [&test](const ShopItemView* item) {
      return item && item->colorSet && test(*item);
    });
  };
  return any([](const ShopItemView& item) { return item.colorSet->HadBought() && !item.colorSet->IsDefault(); }) &&
         any([](const ShopItemView& item) { return !item.Owned() && item.Affordable(); }) &&
         any([](const ShopItemView& item) { return !item.Owned() && !item.Affordable(); });
}

// Painting, the decal in place, the colour selector showing a bought pack's
// row and the colour shop's badge on its "+".
bool PaintWithBoughtPack(const BotEyes& eyes) {
  const LevelRoot* root = Playing(eyes, LevelRoot::Stage::Paint);
  const GameUI* screen = eyes.gameScreen();
  const ColorSelectorView* selector = screen ? screen->ColorSelector() : nullptr;
  if (!root || !root->woodObject || root->woodObject->isTransitioning() || !selector ||
      !selector->gameObject()->activeInHierarchy() || !selector->shopNoti || !selector->shopNoti->Showing())
    return false;
  const auto& rows = selector->setViews();
  return std::any_of(rows.begin(), rows.end(), [](const engine::Ref<ColorSetView>& row) {
    return row && row->colorSet() && row->colorSet()->HadBought() && !row->colorSet()->IsDefault() &&
           row->gameObject()->activeInHierarchy();
  });
}

// A bought pack's row is added at the strip's end, out of its view: the
// strip goes to its end as a player's swipe takes it there.
void ScrollSelectorToBoughtRows(const BotEyes& eyes) {
  const GameUI* screen = eyes.gameScreen();
  const ColorSelectorView* selector = screen ? screen->ColorSelector() : nullptr;
  const engine::Transform* viewport = selector && selector->content ? selector->content->parent() : nullptr;
  engine::ScrollRect* strip = viewport ? viewport->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
  if (strip) strip->SetHorizontalNormalizedPosition(1);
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
  // A still view: brought into the picture when it is up (empty: nothing to do).
  std::function<void(const BotEyes&)> frame = {};
  bool written = false;
  bool toured = false;  // taken when the tour asks for it, not when it is up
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
      : driver_(driver), bot_(bot), out_(std::move(out)) {
    shots_ = BotShots();
    firstShots_ = shots_.size();
    shots_.insert(shots_.end(), LaterShots().begin(), LaterShots().end());
    for (const ShotTour::Picture& picture : ShotTour::Pictures())
      shots_.push_back({picture.name, picture.still, [](const BotEyes&) { return true; }, {}, {}, false, true});
  }

  // Runs one frame; false once the run is over (every picture written, the
  // bot finished or failed, or the window closed).
  bool Frame() {
    eyes_.Look();
    switch (phase_) {
      case Phase::Watching: return Watch();
      case Phase::Settling: return Settle();
      case Phase::Tapping: return Tap();
      case Phase::Opening: return AwaitGearPopup();
      case Phase::Touring: return Tour();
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
  enum class Phase { Watching, Settling, Tapping, Opening, Touring };

  bool Watch() {
    if (!bot_ || bot_->outcome() == GameBot::Outcome::Failed) return false;
    const bool botDone = bot_->outcome() == GameBot::Outcome::Done;
    if (botDone && (tour_.done() || ++waitedTour_ > kTourWait)) return false;
    HideDebugPanel();
    FollowPaintSweep();
    if (TourDue()) {
      bot_->SetEnabled(false);
      phase_ = Phase::Touring;
      return Tour();
    }
    if (botDone) return driver_.Step();
    for (Shot& shot : shots_) {
      if (shot.toured || shot.written || !shot.up(eyes_)) continue;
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

  // After the pictures of the bot's first levels (which the tour's gold and
  // purchases would change), on a home screen it can start on.
  bool TourDue() const {
    if (tour_.done() || BotFingerDown() || !ShotTour::CanStart(eyes_)) return false;
    return std::all_of(shots_.begin(), shots_.begin() + static_cast<std::ptrdiff_t>(firstShots_),
                       [](const Shot& shot) { return shot.written; });
  }

  // One frame of the tour, which drives with the bot paused.
  bool Tour() {
    const ShotTour::Order order = tour_.Frame(eyes_);
    switch (order.kind) {
      case ShotTour::Order::Kind::Step: return driver_.Step();
      case ShotTour::Order::Kind::Shoot: {
        Shot& shot = Find(order.shot);
        if (shot.still) return BeginSettling(shot);
        std::unique_ptr<engine::Texture2D> picture = driver_.CaptureFrame();
        return picture && Write(shot, *picture);  // the capture ran the frame
      }
      case ShotTour::Order::Kind::Done: break;
    }
    Resume();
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
    if (shot.frame) shot.frame(eyes_);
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
      if (!settling_->toured) Resume();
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
    if (shot.toured) {
      settling_ = nullptr;
      phase_ = Phase::Touring;
      return true;
    }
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
  ShotTour tour_{kFingerId};
  int waitedTour_ = 0;
  std::vector<Shot> shots_;
  std::size_t firstShots_ = 0;  // the bot's first levels' pictures, before the tour

  std::vector<Shot> BotShots() {
    return {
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
    };
  }

  // Views the bot comes to in its later levels, before the tour or after it.
  static const std::vector<Shot>& LaterShots() {
    static const std::vector<Shot> shots = {
        {"shop-colors", true, ColorShopMixed},
        {"paint-colors", true, PaintWithBoughtPack, {}, ScrollSelectorToBoughtRows},
    };
    return shots;
  }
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
