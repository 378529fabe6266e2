// The window's audio device: it opens on the first sound, plays on a working
// driver and runs silent, with one warning, when no device can be opened.

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Sets SDL's audio driver for one test and restores what was there.
class DriverScope {
 public:
  explicit DriverScope(const char* driver) {
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~DriverScope() {
    // An empty optional means the variable was not set at all. It is then removed, which is not
    // the same as setting it to an empty text.
    if (previous_) {
      setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }
  // A copy would restore the variable a second time.
  DriverScope(const DriverScope&) = delete;
  DriverScope& operator=(const DriverScope&) = delete;

 private:
  std::optional<std::string> previous_;
};

std::unique_ptr<engine::AudioClip> Tone() {
  auto clip = engine::AudioClip::Create("tone", 800, 1, 8000);
  std::vector<float> samples(800);
  // A square wave: the sign flips every 10 samples, so a period is 20 samples, or 400 Hz at 8000 a
  // second. The 800 samples last 0.1 seconds.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 10) % 2 ? 0.25f : -0.25f;
  clip->SetData(samples, 0);
  return clip;
}

class MixerAudioDeviceTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
};

TEST_F(MixerAudioDeviceTest, NoDeviceMeansSilenceAndOneWarning) {
  // No driver has this name, so opening fails on a machine with sound hardware too.
  DriverScope driver("woodpiece-no-such-driver");
  engine::MixerAudioDevice device;
  const auto clip = Tone();
  engine::VoiceRequest request{clip.get(), "speaker", 1, false, false};
  device.Start(1, request);
  // The second start must not warn again, and the calls after it must cope with voices that never
  // sounded.
  device.Start(2, request);
  device.SetVolume(1, 0.5f);
  device.Stop(2, false);
  EXPECT_TRUE(device.isSilent());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "runs silent"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MixerAudioDeviceTest, AWorkingDriverOpensOnTheFirstSound) {
  // SDL's dummy driver opens without hardware and discards the sound, so the real mixer path also
  // runs on a build machine.
  DriverScope driver("dummy");
  engine::MixerAudioDevice device;
  EXPECT_FALSE(device.isOpen());
  auto clip = Tone();
  device.Start(1, {clip.get(), "speaker", 1, true, false});
  ASSERT_TRUE(device.isOpen());
  device.SetPaused(1, true);
  device.SetPaused(1, false);
  device.SetVolume(1, 0.25f);
  // A changed clip is converted again while the old sound still plays.
  std::vector<float> louder(800, 0.5f);
  clip->SetData(louder, 0);
  device.Start(2, {clip.get(), "speaker", 1, false, true});
  // Frees the clip before either of its voices has been stopped, so the device must not depend on
  // the clip living on.
  clip.reset();
  // This clip is a temporary and dies at the end of the statement, right after Start returns.
  device.Start(3, {Tone().get(), "speaker", 1, false, true});
  device.Stop(1, false);
  // Closes with voices 2 and 3 never stopped, which must log nothing.
  device.Close();
  EXPECT_FALSE(device.isOpen());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MixerAudioDeviceTest, AnEngineWithAWindowPlaysThroughTheMixer) {
  // Set before the engine is made and, being declared first, restored after the engine is gone.
  DriverScope driver("woodpiece-no-such-driver");
  engine::EngineOptions options;
  options.headless = false;
  engine::Engine windowed(std::move(options));
  const auto clip = Tone();
  auto* source = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
  source->SetClip(clip.get());
  source->Play();
  // Half of the tone's 0.1 seconds, so the source must still be playing.
  windowed.Frame(0.05);
  EXPECT_TRUE(source->isPlaying());  // the engine's playback goes on, unheard
  EXPECT_NE(dynamic_cast<engine::MixerAudioDevice*>(&engine::AudioSystem::Current()->device()), nullptr);
  // The recorder belongs to the headless device, so a windowed engine has none.
  EXPECT_EQ(engine::AudioSystem::Current()->recorder(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
