#pragma once
// SfxPlayer: plays one of SoundManager's clips, named by its field, when a
// scene event calls Play. AudioClipSelector picks the field.

#include <optional>

#include "engine/core/Behaviour.h"
#include "framework/binding/FieldSelector.h"
#include "framework/sound/SoundManager.h"

class AudioClipSelector : public FieldSelector<SoundManager, SoundManager::Clip> {
 public:
  // The clip in the chosen field of SoundManager::Instance; nothing when
  // the field is empty, unknown, or there is no manager.
  std::optional<SoundManager::Clip> Value() override;
};

class SfxPlayer : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "SfxPlayer";

  AudioClipSelector audioClip;

  void Play();
};
