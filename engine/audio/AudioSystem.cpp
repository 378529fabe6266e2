/*
 * Models playback apart from the device that sounds it. Start adds a voice and tells the device;
 * later changes update the voice and are passed on as pauses or volumes where they are heard. A
 * position is not stepped each frame but worked out from the banked time plus the time since
 * runStart times pitch. Tick, in the Render phase, drops voices that have run out or lost their
 * source or clip. Whatever alters pitch or pausing must call Fold first.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {
AudioSystem::AudioSystem(Engine& engine) : engine_(&engine) {}

// The engine may be half torn down here: only our own voices and device are touched.
AudioSystem::~AudioSystem() {
  closed_ = true;
  voices_.clear();
  // After Close() has run this closes the device a second time, so a device given to SetDevice
  // must bear two calls.
  if (device_) device_->Close();
}

AudioSystem* AudioSystem::Find() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->FindService<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::Current() {
  if (AudioSystem* found = Find()) return found;
  Engine* engine = Engine::TryGet();
  if (!engine) {
    Debug::LogError("Audio needs an engine context; none exists");
    return nullptr;
  }
  // The engine holds the system as a service and also ticks it. The quitting callback keeps a bare
  // pointer, so the service must still exist when quitting fires.
  AudioSystem* system = &engine->AddService(std::make_shared<AudioSystem>(*engine));
  engine->AddSystem(FramePhase::Render, system);
  engine->application().quitting.Add(Delegate<void()>::FromCallable([system] { system->Close(); }));
  return system;
}

AudioDevice& AudioSystem::device() {
  // Chosen late, so a device set before the first sound is used instead of the default.
  if (!device_) {
    if (engine_->application().headless) {
      device_ = std::make_unique<AudioRecorder>();
    } else {
      device_ = std::make_unique<MixerAudioDevice>();
    }
  }
  return *device_;
}

// Voices are removed while the old device is still in place, so that it hears each Stop. A null
// device leaves the choice to device() at its next call.
void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  while (!voices_.empty()) Remove(voices_.back().id, false);
  if (device_) device_->Close();
  device_ = std::move(device);
}

AudioRecorder* AudioSystem::recorder() { return dynamic_cast<AudioRecorder*>(&device()); }

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = Mathf::Clamp01(volume);
  for (const Voice& voice : voices_) device().SetVolume(voice.id, EffectiveVolume(voice));
}

void AudioSystem::SetListenerPaused(bool paused) {
  if (listenerPaused_ == paused) return;
  // Folded while the old flag still holds, because Played asks Running, which reads
  // listenerPaused_. Changing the flag first would lose the run so far, or count the held time as
  // played.
  for (Voice& voice : voices_) Fold(voice);
  listenerPaused_ = paused;
  for (Voice& voice : voices_) {
    voice.runStart = Now();
    // A voice paused by its source stays paused on the device when the listener's pause is lifted.
    if (!voice.paused) device().SetPaused(voice.id, paused);
  }
}

VoiceId AudioSystem::Start(AudioSource& source, AudioClip& clip, float volumeScale, bool loop, bool oneShot,
                           double startAt) {
  if (closed_) return 0;
  // Ids count up from 1, which leaves 0 free to mean no voice.
  const VoiceId id = nextVoice_++;
  voices_.push_back({id, Ref<AudioSource>(&source), Ref<AudioClip>(&clip), std::max(volumeScale, 0.0f), loop, oneShot,
                     false, std::clamp(startAt, 0.0, static_cast<double>(clip.length())), Now(), source.pitch()});
  const Voice& voice = voices_.back();
  device().Start(id, {&clip, source.gameObject()->name(), EffectiveVolume(voice), loop, oneShot});
  if (listenerPaused_) device().SetPaused(id, true);
  return id;
}

void AudioSystem::Stop(VoiceId voice) { Remove(voice, false); }

void AudioSystem::StopAll(const AudioSource& source) {
  // Walks backwards because Remove moves the last voice into the gap; that voice has already been
  // looked at.
  for (std::size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].source == &source) Remove(voices_[i].id, false);
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
  for (Voice& voice : voices_) {
    if (voice.source != &source || voice.paused == paused) continue;
    Fold(voice);
    voice.paused = paused;
    // Under the listener's pause the device already holds the voice, so only the flag changes;
    // SetListenerPaused acts on it later.
    if (!listenerPaused_) device().SetPaused(voice.id, paused);
  }
}

void AudioSystem::Refresh(const AudioSource& source) {
  for (Voice& voice : voices_) {
    if (voice.source != &source) continue;
    if (voice.pitch != source.pitch()) {
      // Time already run is banked at the old pitch: 2 seconds at pitch 1 and then 3 at pitch 2
      // give position 8, not 10.
      Fold(voice);
      voice.pitch = source.pitch();
    }
    device().SetVolume(voice.id, EffectiveVolume(voice));
  }
}

bool AudioSystem::IsSounding(VoiceId voice) const {
  const Voice* v = Find(voice);
  // False as soon as the end is reached, even if Tick has not yet removed the voice.
  return v && !RanOut(*v);
}

double AudioSystem::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  const AudioClip* clip = v ? v->clip.get() : nullptr;
  if (!clip || RanOut(*v)) return 0;
  const double played = Played(*v);
  const double length = clip->length();
  // An empty clip takes this way out too, which keeps a length of 0 from fmod.
  if (!v->loop || !(length > 0)) return std::min(played, length);
  return std::fmod(played, length);
}

void AudioSystem::SetPosition(VoiceId voice, double seconds) {
  Voice* v = Find(voice);
  const AudioClip* clip = v ? v->clip.get() : nullptr;
  if (!clip) return;
  v->played = std::clamp(seconds, 0.0, static_cast<double>(clip->length()));
  // The run starts afresh, or the time since the old runStart would be added to the new position.
  v->runStart = Now();
}

void AudioSystem::SetLoop(VoiceId voice, bool loop) {
  Voice* v = Find(voice);
  if (!v || v->loop == loop) return;
  if (!loop) {
    // Ends at the end of the pass that plays now, not at once.
    Fold(*v);
    // Position still sees the loop set and wraps: 7 seconds of a 3 second clip become 1, leaving 2
    // to play. Left at 7, the voice would have run out at once.
    v->played = Position(voice);
  }
  v->loop = loop;
}

void AudioSystem::Tick(FramePhase phase) {
  if (phase != FramePhase::Render) return;
  for (std::size_t i = voices_.size(); i-- > 0;) {
    const Voice& voice = voices_[i];
    if (!voice.source || !voice.clip) {
      Remove(voice.id, false);
    } else if (RanOut(voice)) {
      Remove(voice.id, true);
    }
  }
}

double AudioSystem::Now() const { return engine_->timeState().unscaledTime; }

double AudioSystem::Played(const Voice& voice) const {
  if (!Running(voice)) return voice.played;
  // Not wrapped for a loop: the sum grows over all passes, and Position does the wrapping.
  return voice.played + (Now() - voice.runStart) * voice.pitch;
}

bool AudioSystem::RanOut(const Voice& voice) const {
  const AudioClip* clip = voice.clip.get();
  return !clip || (!voice.loop && Played(voice) >= clip->length());
}

void AudioSystem::Fold(Voice& voice) {
  voice.played = Played(voice);
  voice.runStart = Now();
}

float AudioSystem::EffectiveVolume(const Voice& voice) const {
  const AudioSource* source = voice.source.get();
  if (!source || source->mute()) return 0;
  // The scale of a one-shot may be above 1, so the product is limited: 0.5 x 3 x 1 gives 1, and
  // 0.5 x 1 x 0.5 gives 0.25.
  return Mathf::Clamp01(source->volume() * voice.volumeScale * listenerVolume_);
}

AudioSystem::Voice* AudioSystem::Find(VoiceId voice) {
  const auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId voice) const {
  const auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

// An id that is no longer listed is ignored, so sources may hand in the id of a voice that has
// ended.
void AudioSystem::Remove(VoiceId voice, bool ranOut) {
  const auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  // Swapped out: the order of voices means nothing and the frame allocates nothing.
  std::iter_swap(it, voices_.end() - 1);
  voices_.pop_back();
  if (device_) device_->Stop(voice, ranOut);
}

void AudioSystem::Close() {
  if (closed_) return;
  // Set before the voices go, so that Start refuses new ones from here on.
  closed_ = true;
  while (!voices_.empty()) Remove(voices_.back().id, false);
  if (device_) device_->Close();
  engine_->RemoveSystem(this);
}

}  // namespace engine
