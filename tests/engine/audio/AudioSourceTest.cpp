// Audio sources on the headless recorder: plays, loops and ends, one-shots
// that overlap, mute and volume, pauses, and the lifecycle of the source.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioRecorder;
using Kind = engine::AudioRecorder::EventKind;

// Gives each test a speaker object with one source and three clips of different lengths. The base
// fixture is built before these members, so the object and its component can be made in the
// initializers.
class AudioSourceTest : public testsupport::EngineTest {
 protected:
  // A quarter second is exact in binary, so sums of frames add no rounding error, and four frames
  // make the one second of music.
  static constexpr double kFrame = 0.25;

  // One second of silence at 100 samples a second: long enough to watch.
  std::unique_ptr<engine::AudioClip> music = engine::AudioClip::Create("music", 100, 1, 100);
  // Half a second, and chime below two seconds: one ends before the music does, the other outlasts
  // it.
  std::unique_ptr<engine::AudioClip> click = engine::AudioClip::Create("click", 50, 1, 100);
  std::unique_ptr<engine::AudioClip> chime = engine::AudioClip::Create("chime", 200, 1, 100);
  engine::GameObject* object = engine::GameObject::Create("speaker");
  engine::AudioSource* source = object->AddComponent<engine::AudioSource>();

  AudioRecorder& recorder() { return *engine::AudioSystem::Current()->recorder(); }

  // Keeps just the order of what happened, so a whole run can be compared with one list.
  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const auto& e : engine::AudioSystem::Find()->recorder()->events()) kinds.push_back(e.kind);
    return kinds;
  }
};

TEST_F(AudioSourceTest, AClipPlaysToItsEndOrLoops) {
  struct Case {
    bool loop;
    std::vector<float> timeAfterEachFrame;
    std::vector<bool> playingAfterEachFrame;
  };
  // The fourth frame reaches 1.0, the clip's length. Without loop the source stops and its time
  // goes back to 0; with loop it wraps to 0 and runs on to 0.25.
  const std::vector<Case> cases = {
      {false, {0.25f, 0.5f, 0.75f, 0, 0}, {true, true, true, false, false}},
      {true, {0.25f, 0.5f, 0.75f, 0, 0.25f}, {true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    source->SetClip(music.get());
    source->SetLoop(c.loop);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    for (std::size_t i = 0; i < c.timeAfterEachFrame.size(); ++i) {
      Step(kFrame);
      EXPECT_NEAR(source->time(), c.timeAfterEachFrame[i], 1e-4f) << "loop " << c.loop << ", frame " << i + 1;
      EXPECT_EQ(source->isPlaying(), c.playingAfterEachFrame[i]) << "loop " << c.loop << ", frame " << i + 1;
    }
    source->Stop();
  }
  // The first run's Stop() leaves no event, as that voice had already ended; wrapping round in the
  // second run leaves none either.
  const std::vector<Kind> expected = {Kind::Play, Kind::End, Kind::Play, Kind::Stop};
  EXPECT_EQ(Kinds(), expected);
  const auto& events = recorder().events();
  EXPECT_EQ(events[0].clip, "music");
  EXPECT_EQ(events[0].source, "speaker");
  EXPECT_FALSE(events[0].loop);
  EXPECT_DOUBLE_EQ(events[1].time, 1.0);  // the end is noticed in the frame that reaches it
  EXPECT_TRUE(events[2].loop);
}

TEST_F(AudioSourceTest, PlaybackRunsOnUnscaledTime) {
  source->SetClip(music.get());
  source->Play();
  // With a time scale of 0 game time stands still, yet two frames still move the clip by 0.5.
  engine::Time::SetTimeScale(0);
  Run(2, kFrame);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  // Pitch scales the speed: half pitch adds 0.125 in a 0.25 frame, and double pitch adds 0.5.
  source->SetPitch(0.5f);
  Step(kFrame);
  EXPECT_NEAR(source->time(), 0.625f, 1e-4f);
  source->SetPitch(2);
  EXPECT_TRUE(source->isPlaying());
  Step(kFrame);  // 0.625 + 0.5: past the end
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndMuteSilencesThemToo) {
  source->SetClip(music.get());
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  source->PlayOneShot(click.get(), 0.5f);
  Step(kFrame);
  source->PlayOneShot(click.get());
  EXPECT_EQ(recorder().Audible(), (std::vector<std::string>{"music", "click", "click"}));
  // A one-shot's own scale multiplies the source's volume: 0.5 * 0.5 = 0.25. The second was
  // started without a scale, so it plays at the source's 0.5.
  EXPECT_FLOAT_EQ(recorder().voices()[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(recorder().voices()[2].volume, 0.5f);

  source->SetMute(true);
  EXPECT_TRUE(recorder().Audible().empty());
  EXPECT_EQ(recorder().voices().size(), 3u);  // still running, unheard
  // Muted voices keep running. The first click, started at 0, uses up its half second in this
  // frame; the second, started a frame later, has 0.25 left.
  Step(kFrame);
  source->SetMute(false);
  // Heard again where it has got to; the first one-shot ran out meanwhile.
  EXPECT_EQ(recorder().Audible(), (std::vector<std::string>{"music", "click"}));
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);

  engine::AudioListener::SetVolume(0.5f);
  // The listener's volume multiplies on top and reaches voices already playing: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(recorder().voices()[0].volume, 0.25f);
  Run(2, kFrame);
  EXPECT_EQ(recorder().Audible(), (std::vector<std::string>{"music"}));
  // Mute and volume changes leave no events, and the two Ends belong to the clicks, since the
  // looping music has none.
  const std::vector<Kind> expected = {Kind::Play, Kind::OneShot, Kind::OneShot, Kind::End, Kind::End};
  EXPECT_EQ(Kinds(), expected);
}

TEST_F(AudioSourceTest, PausesHoldThePosition) {
  source->SetClip(music.get());
  source->Play();
  source->PlayOneShot(chime.get());
  Step(kFrame);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Four frames are a full second, enough to end the music if the pause did not hold its position.
  Run(4, kFrame);
  EXPECT_TRUE(recorder().Audible().empty());
  source->UnPause();
  EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
  Step(kFrame);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);

  engine::AudioListener::SetPause(true);
  EXPECT_TRUE(engine::AudioListener::pause());
  Run(4, kFrame);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  EXPECT_TRUE(source->isPlaying());  // held by the listener, not by the source
  EXPECT_TRUE(recorder().Audible().empty());
  engine::AudioListener::SetPause(false);
  Step(kFrame);
  EXPECT_NEAR(source->time(), 0.75f, 1e-4f);
  // The chime still sounds because the pauses held it as well: it has run 0.75 of its 2 seconds.
  EXPECT_EQ(recorder().Audible(), (std::vector<std::string>{"music", "chime"}));

  // Lifting the listener's pause leaves the source's own pause alone.
  source->Pause();
  engine::AudioListener::SetPause(true);
  engine::AudioListener::SetPause(false);
  EXPECT_TRUE(recorder().Audible().empty());
  source->UnPause();
  EXPECT_EQ(recorder().Audible(), (std::vector<std::string>{"music", "chime"}));
}

TEST_F(AudioSourceTest, TheSourceFollowsItsObjectsLifecycle) {
  source->SetClip(music.get());
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(click.get());
  // Switching the object off drops the loop and the one-shot alike. Play and PlayOneShot on it
  // then start nothing and log one warning each.
  object->SetActive(false);
  EXPECT_TRUE(recorder().voices().empty());
  source->Play();
  source->PlayOneShot(click.get());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(recorder().voices().empty());

  object->SetActive(true);  // playOnAwake plays it again
  EXPECT_TRUE(source->isPlaying());
  source->SetPlayOnAwake(false);
  // Disabling ends the playback, and with playOnAwake off enabling must not bring it back.
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  engine::DestroyImmediate(object);
  EXPECT_TRUE(recorder().voices().empty());
  // One more frame after the destruction shows that the audio system no longer holds on to the
  // source.
  Step(kFrame);
}

TEST_F(AudioSourceTest, AClipThatGoesAwayStopsItsVoices) {
  source->SetClip(music.get());
  source->Play();
  // Frees the clip while its voice still plays. The next frame has to drop the voice, and clip()
  // then answers null rather than a dangling pointer.
  music.reset();
  Step(kFrame);
  EXPECT_TRUE(recorder().voices().empty());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOneAndTimeSetBeforePlayIsKept) {
  source->SetClip(music.get());
  // The position is set before Play and survives it: 0.5 plus one frame of 0.25 gives 0.75.
  source->SetTime(0.5f);
  source->Play();
  Step(kFrame);
  EXPECT_NEAR(source->time(), 0.75f, 1e-4f);
  source->SetClip(click.get());
  EXPECT_FALSE(source->isPlaying());
  // Swapping the clip cuts the old voice off, so it is recorded as Stop and not as End.
  EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
}

TEST_F(AudioSourceTest, TheEnginesShutdownStopsEverything) {
  source->SetClip(music.get());
  source->SetLoop(true);
  source->Play();
  // The pointer is taken first and read after Shutdown, so this test relies on the recorder object
  // outliving that call.
  AudioRecorder* recorded = &recorder();
  engine().Shutdown();
  EXPECT_TRUE(recorded->voices().empty());
}

}  // namespace
