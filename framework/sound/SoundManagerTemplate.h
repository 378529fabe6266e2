#pragma once
// The sound manager as scenes place it: an object "SoundManager" with a
// "Music" and an "Sfx" source under it and the game's clips, which the
// build synthesises into assets/sounds/<field name>.wav. A clip that is
// missing is logged by the loader and left empty.

namespace engine {
class Transform;
}
class SoundManager;

// Call inside a build scope (scene builders run in one).
SoundManager* BuildSoundManager(engine::Transform* parent = nullptr);
