/*
 * Builds a manager object with two child sources, then fills its clips by walking the field table
 * of SoundManager. The table thus decides which clips are loaded, apart from the names skipped in
 * the loop.
 */
#include "framework/sound/SoundManagerTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "framework/sound/SoundManager.h"

namespace {

engine::AudioSource* MakeSource(const char* name, engine::Transform* parent) {
  auto* source = engine::GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
  // A source stays silent until the manager plays something on it.
  source->SetPlayOnAwake(false);
  return source;
}

}  // namespace

SoundManager* BuildSoundManager(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("SoundManager", parent);
  auto* manager = go->AddComponent<SoundManager>();
  manager->music = MakeSource("Music", go->transform());
  manager->music->SetLoop(true);
  manager->sfx = MakeSource("Sfx", go->transform());
  for (const auto& field : FieldIdentifiers<SoundManager, SoundManager::Clip>::Fields()) {
    // No screen plays these three, so no clip is shipped for them.
    if (field.fieldName == "bonus_chest" || field.fieldName == "level_up" || field.fieldName == "star_collect") continue;
    // Of gives the member itself, so the assignment fills the manager: the entry "spin" loads
    // "sounds/spin" into its spin clip.
    field.Of(*manager) = engine::Resources::Load<engine::AudioClip>("sounds/" + field.fieldName);
  }
  return manager;
}
