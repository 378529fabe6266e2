/*
 * Keeps a list of the voices now started and a log of what happened to them. Start adds a voice,
 * the other calls look it up by id, and an unknown id is ignored. Close empties the voices but
 * leaves the log.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
// Without an engine, events are stamped 0.
double Now() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->timeState().unscaledTime : 0.0;
}
}  // namespace

void AudioRecorder::Start(VoiceId voice, const VoiceRequest& request) {
  Voice v{voice,          request.clip ? request.clip->name() : std::string(), std::string(request.source),
          request.volume, request.loop,                                       request.oneShot,
          false};
  voices_.push_back(v);
  Note(request.oneShot ? EventKind::OneShot : EventKind::Play, v);
}

void AudioRecorder::Stop(VoiceId voice, bool ranOut) {
  Voice* v = Find(voice);
  if (!v) return;
  // Noted before the erase, because v points into voices_.
  Note(ranOut ? EventKind::End : EventKind::Stop, *v);
  voices_.erase(voices_.begin() + (v - voices_.data()));
}

void AudioRecorder::SetPaused(VoiceId voice, bool paused) {
  Voice* v = Find(voice);
  // A repeated pause or resume adds no event, so the log holds changes only.
  if (!v || v->paused == paused) return;
  v->paused = paused;
  Note(paused ? EventKind::Pause : EventKind::Resume, *v);
}

// A volume change adds no event; the voice's next event carries the new value.
void AudioRecorder::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

std::vector<std::string> AudioRecorder::Audible() const {
  std::vector<std::string> clips;
  for (const Voice& v : voices_)
    if (!v.paused && v.volume > 0) clips.push_back(v.clip);
  return clips;
}

AudioRecorder::Voice* AudioRecorder::Find(VoiceId voice) {
  const auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  return it == voices_.end() ? nullptr : &*it;
}

void AudioRecorder::Note(EventKind kind, const Voice& voice) {
  events_.push_back({kind, voice.clip, voice.source, Now(), voice.volume, voice.loop});
}

}  // namespace engine
