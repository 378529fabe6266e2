/*
 * Works the two settings popups and the game info popup through taps, direct calls and the back
 * key, then checks that the stored setting, the faces on screen and the followers, such as
 * analytics and sound sources, agree. The fixture's Open shows a popup and runs out its opening
 * animation, so a value the popup should pick up on opening is stored beforehand. The three
 * switches of SettingsPopup share parameterised tests, with ToggleCase carrying what differs.
 * Those tests read the starting value instead of assuming it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "foundation/time/DateTime.h"
#include "framework/settings/Settings.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundManagerTemplate.h"
#include "platform/native/NativePlugin.h"
#include "services/analytics/Analytics.h"
#include "tests/game/popups/PopupsFixture.h"

namespace {

using Vantle::Settings;

class SettingsPopupsTest : public gametest::PopupsTest {};

// ---- GameSettingsPopup --------------------------------------------------------

TEST_F(SettingsPopupsTest, TheHapticSwitchShowsTheStoredStateAndEachPressFlipsAndReportsIt) {
  // Stored before the popup opens, because the faces take their state at the opening.
  Settings::SetVibrateEnabled(false);
  auto* popup = Open<GameSettingsPopup>();
  ASSERT_NE(popup, nullptr);
  // Both faces are checked each time, since a switch showing both or neither would be wrong as
  // well.
  EXPECT_FALSE(popup->hapticOn->activeSelf());
  EXPECT_TRUE(popup->hapticOff->activeSelf());

  engine::GameObject* haptic = Find(popup, "Panel/Vibration/Haptic");
  ASSERT_NE(haptic, nullptr);
  Tap(haptic);
  EXPECT_TRUE(Settings::VibrateEnabled());
  EXPECT_TRUE(popup->hapticOn->activeSelf());
  EXPECT_FALSE(popup->hapticOff->activeSelf());
  EXPECT_EQ(analytics->ValuesOf("button_others_clicked", "other_button_name"), std::vector<std::string>{"haptic"});

  Tap(haptic);
  EXPECT_FALSE(Settings::VibrateEnabled());
  EXPECT_TRUE(popup->hapticOff->activeSelf());
  // The second press is reported like the first, so switching off counts as a click too.
  EXPECT_EQ(analytics->ValuesOf("button_others_clicked", "other_button_name").size(), 2u);
}

TEST_F(SettingsPopupsTest, OpeningAgainShowsWhatChangedWhileItWasClosed) {
  Settings::SetVibrateEnabled(true);
  auto* popup = Open<GameSettingsPopup>();
  EXPECT_TRUE(popup->hapticOn->activeSelf());
  popup->OnCloseButtonClicked();
  // Lets the closing animation end, so that the setting really changes while the popup is closed.
  Run(30);
  Settings::SetVibrateEnabled(false);
  // The returned pointer is dropped on purpose: the checks go through the first one, so the
  // controller must show the same instance again and refresh it.
  Open<GameSettingsPopup>();
  EXPECT_TRUE(popup->hapticOff->activeSelf());
  EXPECT_FALSE(popup->hapticOn->activeSelf());
}

TEST_F(SettingsPopupsTest, ClosingButtonsAndTheBackKeyCloseOnlyThisPopupOncePerOpening) {
  // The order builds the stack: settings goes below and is paused, info goes on top.
  auto* settings = Open<SettingsPopup>();
  auto* info = Open<GameInfoPopup>();
  ASSERT_EQ(Top(), info);
  ASSERT_EQ(settings->state(), Vantle::Popup::State::Paused);

  engine::GameObject* ok = Find(info, "Panel/Ok");
  Tap(ok);
  // If this second tap counted as another dismissal, it could close the settings popup underneath,
  // which the checks below would reveal.
  Tap(ok);  // during the closing animation
  Run(30);
  EXPECT_EQ(info->state(), Vantle::Popup::State::Closed);
  EXPECT_EQ(Top(), settings) << "the popup below stays open";
  EXPECT_EQ(settings->state(), Vantle::Popup::State::Shown);

  // The fixture's controller allows the back key, and one press closes the one popup that is left.
  PressBack();
  Run(30);
  EXPECT_EQ(Top(), nullptr);
}

// ---- SettingsPopup -------------------------------------------------------------

struct ToggleCase {
  const char* name;
  std::function<void(SettingsPopup&)> toggle;
  // Reads the stored setting and not the popup, so a toggle that changed only the faces would
  // fail.
  std::function<bool()> read;
  // The path segment below Panel under which the row's Switch, with its On and Off faces, is
  // found.
  const char* row;
  bool sound;  // the sound manager follows
};

// Runs each test below once per switch, on the same fixture as the single tests.
class SettingsPopupToggles : public SettingsPopupsTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SettingsPopupToggles, TwoTogglesComeBackRaiseTwiceAndTheFacesFollow) {
  const ToggleCase& c = GetParam();
  SoundManager* sound = nullptr;
  {
    // The sound manager is built before the popup opens, so it already exists when the first
    // toggle has to reach it.
    engine::BuildScope scope;
    sound = BuildSoundManager();
  }
  auto* popup = Open<SettingsPopup>();
  // One record per event, kept so that the number of events and the contents of each can be
  // checked after both toggles.
  struct Raised {
    std::uint32_t mask;
    bool fromPopup;
  };
  std::vector<Raised> raised;
  // Subscribed after the popup has opened, so whatever the opening itself raises is not counted
  // among the two expected events.
  popup->onDataChangedEvent.Add(IDataProvider::DataChangedEvent::Handler::FromCallable(
      [&raised, popup](IDataProvider* provider, std::uint32_t mask, BindingValue data) {
        // The popup must be both the sender and the payload: the provider is compared as a base
        // pointer, and the data has to cast back to the same SettingsPopup.
        raised.push_back({mask, provider == popup && BindingRegistry::Cast<SettingsPopup*>(data) == popup});
      }));
  engine::GameObject* on = Find(popup, std::string("Panel/") + c.row + "/Switch/On");
  engine::GameObject* off = Find(popup, std::string("Panel/") + c.row + "/Switch/Off");
  ASSERT_NE(on, nullptr);
  // Either starting value works. If it is true, the loop expects false after the first toggle and
  // true again after the second.
  const bool first = c.read();
  EXPECT_EQ(on->activeSelf(), first) << "bound when the popup opened";
  EXPECT_EQ(off->activeSelf(), !first);

  for (int i = 1; i <= 2; ++i) {
    c.toggle(*popup);
    const bool now = c.read();
    EXPECT_EQ(now, i == 1 ? !first : first);
    EXPECT_EQ(on->activeSelf(), now);
    EXPECT_EQ(off->activeSelf(), !now);
    if (c.sound) {
      // Both sources are compared on either sound row, so toggling one must also leave the other
      // in step. Mute is the inverse of the setting.
      EXPECT_EQ(sound->music->mute(), !Settings::MusicEnabled());
      EXPECT_EQ(sound->sfx->mute(), !Settings::SfxEnabled());
    }
  }
  ASSERT_EQ(raised.size(), 2u);
  for (const Raised& r : raised) {
    EXPECT_EQ(r.mask, 1u) << "the mask of the filter \"default\"";
    EXPECT_TRUE(r.fromPopup);
  }
}

// The test above calls the toggle directly; this one proves that the row's button is wired to it.
TEST_P(SettingsPopupToggles, TheRowsSwitchTakesTheToggle) {
  const ToggleCase& c = GetParam();
  auto* popup = Open<SettingsPopup>();
  const bool first = c.read();
  Tap(Find(popup, std::string("Panel/") + c.row + "/Switch"));
  EXPECT_EQ(c.read(), !first);
}

// Vibration carries false because the sound sources do not follow it. The last argument gives each
// case its name, which GoogleTest needs to be unique.
INSTANTIATE_TEST_SUITE_P(Switches, SettingsPopupToggles,
                         ::testing::Values(ToggleCase{"Sound", [](SettingsPopup& p) { p.ToggleSfx(); },
                                                      [] { return Settings::SfxEnabled(); }, "Sound", true},
                                           ToggleCase{"Music", [](SettingsPopup& p) { p.ToggleMusic(); },
                                                      [] { return Settings::MusicEnabled(); }, "Music", true},
                                           ToggleCase{"Vibration", [](SettingsPopup& p) { p.ToggleVibrate(); },
                                                      [] { return Settings::VibrateEnabled(); }, "Vibration", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPopupsTest, VibrationLeavesTheSoundSourcesAlone) {
  SoundManager* sound = nullptr;
  {
    engine::BuildScope scope;
    sound = BuildSoundManager();
  }
  // A frame passes before the mute is forced below, so that start-up work in the sound manager
  // cannot overwrite it.
  Step();
  auto* popup = Open<SettingsPopup>();
  sound->music->SetMute(true);  // out of step with the music switch, on purpose
  // If this synchronised the sources, the forced mute would be undone whenever music is enabled.
  // ToggleMusic further down is the call that has to bring them back in step.
  popup->ToggleVibrate();
  EXPECT_TRUE(sound->music->mute());
  popup->ToggleMusic();
  EXPECT_EQ(sound->music->mute(), !Settings::MusicEnabled());
}

TEST_F(SettingsPopupsTest, TheInfoButtonOpensTheGameInfoPopupOverThePausedSettings) {
  auto* settings = Open<SettingsPopup>();
  Tap(Find(settings, "Panel/Info"));
  Run(30);
  EXPECT_NE(dynamic_cast<GameInfoPopup*>(Top()), nullptr);
  // The settings popup is paused rather than closed, so it can return when the info popup goes.
  EXPECT_EQ(settings->state(), Vantle::Popup::State::Paused);
}

// ---- GameInfoPopup -------------------------------------------------------------

TEST_F(SettingsPopupsTest, TheInfoPopupShowsVersionModeTimePlayedAndYear) {
  // The native answers and the time played are set before the popup opens, as its texts are filled
  // from them. The name 1.2, the code 34 and the mode join into "1.2-34 (Live)".
  plugin.SetAnswer(platform::NativeClasses::Utils, "getAppVersionName", platform::NativeValue(std::string("1.2")));
  plugin.SetAnswer(platform::NativeClasses::Utils, "getAppVersionCode", platform::NativeValue(std::int32_t{34}));
  Analytics::SetTimePlayedSeconds(3725.75f);
  auto* popup = Open<GameInfoPopup>();

  EXPECT_EQ(popup->Mode(), "Live");
  EXPECT_EQ(popup->Version(), "1.2-34 (Live)");
  // A tick is 100 ns, so 3725.75 s times 10,000,000 gives 37,257,500,000. The property keeps the
  // fraction that the text below drops.
  EXPECT_EQ(popup->TimePlayed().ticks, 37257500000);
  EXPECT_EQ(popup->Year(), TarsinExtra::DateTime::Now().Year());

  auto text = [popup](const char* path) { return Find(popup, path)->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(text("Panel/Version/Value"), "1.2-34 (Live)");
  // 3725 s is one hour (3600), two minutes (120) and 5 s; the remaining 0.75 s is cut off and not
  // rounded up.
  EXPECT_EQ(text("Panel/TimePlayed/Value"), "01:02:05") << "to the second";
  EXPECT_EQ(text("Panel/Year"), "\xC2\xA9 " + std::to_string(popup->Year()));
}

TEST_F(SettingsPopupsTest, TheAdsDebugButtonOpensTheMediationPopup) {
  auto* info = Open<GameInfoPopup>();
  Tap(Find(info, "Panel/AdsDebug"));
  Run(30);
  // The fixture registers this popup as an object already in the scene, so comparing addresses
  // shows that this very object was opened and not a new copy.
  EXPECT_EQ(Top(), mediationPopup);
  EXPECT_EQ(info->state(), Vantle::Popup::State::Paused);
}

}  // namespace
