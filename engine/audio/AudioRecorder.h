#pragma once
// The headless audio device: it plays nothing and records every start,
// stop, pause and volume change with the clip's name and the engine's
// unscaled time, so tests can assert what a player would have heard.

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class AudioRecorder final : public AudioDevice {
 public:
  enum class EventKind { Play, OneShot, Stop, End, Pause, Resume };

  struct Event {
    EventKind kind;
    std::string clip;
    std::string source;
    double time;  // unscaled seconds of the engine
    float volume;
    bool loop;
  };

  struct Voice {
    VoiceId id;
    std::string clip;
    std::string source;
    float volume;
    bool loop;
    bool oneShot;
    bool paused;
  };

  void Start(VoiceId voice, const VoiceRequest& request) override;
  void Stop(VoiceId voice, bool ranOut) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Close() override { voices_.clear(); }

  const std::vector<Event>& events() const { return events_; }
  // Every voice started and not yet stopped or run out, muted ones included.
  const std::vector<Voice>& voices() const { return voices_; }
  // The clips of the voices heard now: not paused and above volume 0.
  std::vector<std::string> Audible() const;
  void ClearEvents() { events_.clear(); }

 private:
  Voice* Find(VoiceId voice);
  void Note(EventKind kind, const Voice& voice);

  std::vector<Event> events_;
  std::vector<Voice> voices_;
};

}  // namespace engine
