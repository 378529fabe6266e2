// The sound manager on the headless recorder: the switches mute each source
// and the music comes back where it had got to; effects overlap; missing
// clips and a second manager are logged and play nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/settings/Settings.h"
#include "framework/sound/AudioPlayer.h"
#include "framework/sound/SfxPlayer.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundManagerTemplate.h"
#include "tests/support/EngineFixture.h"

namespace {

// Builds a manager by hand with short made-up clips. The manager, the shared player and the
// settings are static, so they are reset before and after a test.
class SoundManagerTest : public testsupport::EngineTest {
 protected:
  SoundManagerTest() {
    SoundManager::ResetForTests();
    TarsinExtra::AudioPlayer::ResetForTests();
    Vantle::Settings::ResetForTests();
    music = Clip("background", 30.0f);
    click = Clip("button", 0.2f);
    coin = Clip("collect_coin", 0.5f);
  }
  ~SoundManagerTest() override {
    SoundManager::ResetForTests();
    TarsinExtra::AudioPlayer::ResetForTests();
    Vantle::Settings::ResetForTests();
  }

  // The sample count is seconds times the rate, so 0.5 s gives 4000. The fixture owns the clips
  // and hands out raw pointers, which stay valid when the vector grows because it holds the clips
  // through unique_ptr.
  engine::AudioClip* Clip(const char* name, float seconds) {
    clips.push_back(engine::AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000));
    return clips.back().get();
  }

  SoundManager* MakeManager(const char* name = "SoundManager") {
    engine::BuildScope scope;
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* manager = go->AddComponent<SoundManager>();
    // Creates one child object per source and stores the source in the matching manager field.
    for (auto [field, source] : {std::pair{&manager->music, "Music"}, std::pair{&manager->sfx, "Sfx"}}) {
      auto* s = engine::GameObject::Create(source, go->transform())->AddComponent<engine::AudioSource>();
      // Nothing may start by itself, so a playing source in a test was started by the manager.
      s->SetPlayOnAwake(false);
      *field = s;
    }
    // Just three clip fields are filled. The others, such as the gem and spin clips, stay empty,
    // and the test for missing clips depends on that.
    manager->background = music;
    manager->button = click;
    manager->collect_coin = coin;
    return manager;
  }

  engine::AudioRecorder& recorder() { return *engine::AudioSystem::Current()->recorder(); }
  // Tells whether the clip can be heard now, which differs from playing: a muted source plays on
  // and is not in this list.
  bool Audible(const char* clip) {
    const auto heard = recorder().Audible();
    return std::find(heard.begin(), heard.end(), clip) != heard.end();
  }

  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  engine::AudioClip* music = nullptr;
  engine::AudioClip* click = nullptr;
  engine::AudioClip* coin = nullptr;
};

TEST_F(SoundManagerTest, SwitchesMuteEachSourceAtStartAndOnToggle) {
  struct Case {
    bool musicOn;
    bool sfxOn;
  };
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "music " << c.musicOn << ", sfx " << c.sfxOn);
    // The manager of the previous round was the static instance; without the reset the next one
    // would count as a duplicate and stay silent.
    SoundManager::ResetForTests();
    // Set before the first step, because the manager reads the switches when it starts.
    Vantle::Settings::SetMusicEnabled(c.musicOn);
    Vantle::Settings::SetSfxEnabled(c.sfxOn);
    SoundManager* manager = MakeManager();
    Step();  // Start: switches, then the music
    EXPECT_EQ(manager->music->mute(), !c.musicOn);
    EXPECT_EQ(manager->sfx->mute(), !c.sfxOn);
    EXPECT_TRUE(manager->music->isPlaying()) << "a muted source plays on unheard";
    EXPECT_TRUE(manager->music->loop());
    manager->PlayButtonSound();
    EXPECT_EQ(Audible("button"), c.sfxOn);
    EXPECT_EQ(Audible("background"), c.musicOn);

    // The settings popup flips both switches, then toggles.
    Vantle::Settings::SetMusicEnabled(!c.musicOn);
    Vantle::Settings::SetSfxEnabled(!c.sfxOn);
    // Both switches were just flipped, so each source must now be muted exactly where it was on
    // before.
    manager->ToggleOnOff();
    EXPECT_EQ(manager->music->mute(), c.musicOn);
    EXPECT_EQ(manager->sfx->mute(), c.sfxOn);
    manager->MuteAll();
    EXPECT_TRUE(manager->music->mute() && manager->sfx->mute());
    // Resuming goes back to what the switches say and does not simply unmute: a source that is
    // switched off stays muted.
    manager->ResumeAll();
    EXPECT_EQ(manager->music->mute(), c.musicOn);
    // Removes this round's sources at once, so their sounds cannot be taken for the next round's.
    engine::DestroyImmediate(manager->gameObject());
  }
}

TEST_F(SoundManagerTest, MusicTurnedBackOnIsHeardWhereItHasGotTo) {
  Vantle::Settings::SetMusicEnabled(false);
  SoundManager* manager = MakeManager();
  Step();
  ASSERT_TRUE(manager->music->mute());
  // 120 frames of 1/60 s make the two seconds that the music position is checked against below.
  Run(120, 1.0 / 60.0);  // two seconds, unheard
  EXPECT_FALSE(Audible("background"));

  // Ads starting and ending leave the sound alone.
  EventDispatcher::Instance().Dispatch(Vantle::EventType::AdsAudioStart, {});
  // The switch is still off, so the end of an ad must not unmute the music.
  EventDispatcher::Instance().Dispatch(Vantle::EventType::AdsAudioFinish, {});
  EXPECT_TRUE(manager->music->mute());

  Vantle::Settings::SetMusicEnabled(true);
  manager->ToggleOnOff();
  EXPECT_TRUE(Audible("background"));
  // The position moved on while muted. The tolerance of 0.05 s is about three frames.
  EXPECT_NEAR(manager->music->time(), 2.0f, 0.05f);
  // Counts starts in the recorder's history: a stop and restart would also be audible but would
  // show two plays.
  const auto plays = std::count_if(recorder().events().begin(), recorder().events().end(), [](const auto& e) {
    return e.kind == engine::AudioRecorder::EventKind::Play && e.clip == "background";
  });
  EXPECT_EQ(plays, 1) << "unmuting does not start the music again";
}

TEST_F(SoundManagerTest, EffectsOverlapAndMissingClipsPlayNothing) {
  SoundManager* manager = MakeManager();
  Step();
  // The same effect twice and another one in the same frame must give three separate voices, with
  // none cutting off the one before.
  manager->PlayCoindSound();
  manager->PlayCoindSound();
  manager->PlayButtonSound();
  // Held by reference, so the count after the next effect sees its new voice too.
  const auto& voices = recorder().voices();
  EXPECT_EQ(std::count_if(voices.begin(), voices.end(), [](const auto& v) { return v.oneShot; }), 3);

  SfxPlayer* player = nullptr;
  {
    engine::BuildScope scope;
    player = engine::GameObject::Create("Button")->AddComponent<SfxPlayer>();
  }
  player->audioClip.name = "collect_coin";
  player->Play();
  // Two voices come from the manager's calls above and the third from the player component, which
  // finds its clip by name.
  EXPECT_EQ(std::count_if(voices.begin(), voices.end(), [](const auto& v) { return v.clip == "collect_coin"; }), 3);

  // Cleared so that the three errors counted below belong to the three calls that follow: an empty
  // field reached by name, an empty field played by the manager, and a null music clip.
  log.Clear();
  player->audioClip.name = "spin";  // a field that holds no clip
  player->Play();
  manager->PlayGemSound();
  manager->PlayMusic(nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No audio clip!!!"));
  EXPECT_TRUE(manager->music->isPlaying()) << "a missing clip changes nothing";

  TarsinExtra::AudioPlayer* one = TarsinExtra::AudioPlayer::Player();
  EXPECT_EQ(one->gameObject()->name(), "AudioPlayer");
  // A second call must return the same object and not build another player.
  EXPECT_EQ(TarsinExtra::AudioPlayer::Player(), one);
  // The shared player logs a missing clip as a warning, where the manager logs an error.
  one->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No audio clip"));
  one->PlayOneShot(click, 0.5f);
  EXPECT_TRUE(Audible("button"));
}

// The manager built first becomes the instance. The second one logs an error and leaves its own
// music stopped, while the first plays on undisturbed.
TEST_F(SoundManagerTest, ASecondManagerIsLoggedAndStaysSilent) {
  SoundManager* first = MakeManager("First");
  SoundManager* second = MakeManager("Second");
  Step();
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SoundManager] SoundManager should be singleton"));
  EXPECT_TRUE(first->music->isPlaying());
  EXPECT_FALSE(second->music->isPlaying()) << "a duplicate must not start a second music track";
}

TEST_F(SoundManagerTest, TheSceneTemplateFindsEveryBuiltClip) {
  SoundManager* manager = nullptr;
  {
    engine::BuildScope scope;
    manager = BuildSoundManager();
  }
  for (const char* name : {"background", "button", "collect_coin", "collect_gem", "upgrade_button", "powerup_success",
                           "popup", "spin", "spinFinish"}) {
    // The selector is given nothing but a name, so the manager has to be built before this loop
    // for the lookup to succeed.
    const std::optional<SoundManager::Clip> clip = [&] {
      AudioClipSelector selector;
      selector.name = name;
      return selector.Value();
    }();
    // Stops here when the name is unknown, because the next lines look inside the optional.
    ASSERT_TRUE(clip.has_value()) << name;
    // The bounds catch a clip that loaded empty or with a wrong length.
    EXPECT_GT((*clip)->length(), 0.05f) << name;
    EXPECT_LT((*clip)->length(), 30.0f) << name;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // The music starts with the manager's first step, not while the scene is being built.
  Step();
  EXPECT_TRUE(manager->music->isPlaying());
  EXPECT_TRUE(manager->music->loop());
}

}  // namespace
