#include "engine/input/Keyboard.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
bool Valid(KeyCode key) { return key != KeyCode::None && key < KeyCode::Count; }

}  // namespace

std::uint64_t Keyboard::CurrentFrame() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->timeState().frameCount : 0;
}

// Frame 0 never runs, so a stamp of 0 means "no change yet".
std::uint64_t Keyboard::ReadingFrame() { return CurrentFrame() + 1; }

bool Keyboard::GetKey(KeyCode key) { return Valid(key) && held_.test(Index(key)); }

bool Keyboard::GetKeyDown(KeyCode key) {
  return Valid(key) && downFrame_[Index(key)] != 0 && downFrame_[Index(key)] == CurrentFrame();
}

bool Keyboard::GetKeyUp(KeyCode key) {
  return Valid(key) && upFrame_[Index(key)] != 0 && upFrame_[Index(key)] == CurrentFrame();
}

bool Keyboard::anyKey() { return held_.any(); }

void Keyboard::InjectKey(KeyCode key, bool down) {
  if (!Valid(key) || held_.test(Index(key)) == down) return;
  held_.set(Index(key), down);
  (down ? downFrame_ : upFrame_)[Index(key)] = ReadingFrame();
}

void Keyboard::Reset() {
  held_.reset();
  for (std::size_t i = 0; i < kKeys; ++i) downFrame_[i] = upFrame_[i] = 0;
}

}  // namespace engine
