#pragma once
// AudioListener: the ear of the scene. Its static volume scales everything
// the current engine plays, and its static pause holds every voice where it
// is until the pause is lifted.

#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  static float volume();
  static void SetVolume(float volume);  // limited to [0, 1]
  static bool pause();
  static void SetPause(bool pause);
};

}  // namespace engine
