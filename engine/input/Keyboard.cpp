#include "engine/input/Keyboard.h"

#include <array>
#include <bitset>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

// The keys of one engine, kept in its services. A change is stamped with the
// frame it reads in: the one after the frame count at injection. Frame 0
// never runs, so a stamp of 0 means "no change yet".
struct KeyState {
  std::bitset<kKeys> held;
  std::array<std::uint64_t, kKeys> downFrame{};
  std::array<std::uint64_t, kKeys> upFrame{};
};

std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
bool Valid(KeyCode key) { return key != KeyCode::None && key < KeyCode::Count; }

// The current engine's keys, or null without an engine.
KeyState* Current() {
  Engine* engine = Engine::TryGet();
  if (!engine) return nullptr;
  if (KeyState* keys = engine->FindService<KeyState>()) return keys;
  return &engine->AddService(std::make_shared<KeyState>());
}

std::uint64_t CurrentFrame() { return Engine::Get().timeState().frameCount; }

bool ChangedThisFrame(const std::array<std::uint64_t, kKeys>& stamps, KeyCode key) {
  return stamps[Index(key)] != 0 && stamps[Index(key)] == CurrentFrame();
}

}  // namespace

bool Keyboard::GetKey(KeyCode key) {
  const KeyState* keys = Valid(key) ? Current() : nullptr;
  return keys && keys->held.test(Index(key));
}

bool Keyboard::GetKeyDown(KeyCode key) {
  const KeyState* keys = Valid(key) ? Current() : nullptr;
  return keys && ChangedThisFrame(keys->downFrame, key);
}

bool Keyboard::GetKeyUp(KeyCode key) {
  const KeyState* keys = Valid(key) ? Current() : nullptr;
  return keys && ChangedThisFrame(keys->upFrame, key);
}

bool Keyboard::anyKey() {
  const KeyState* keys = Current();
  return keys && keys->held.any();
}

void Keyboard::InjectKey(KeyCode key, bool down) {
  KeyState* keys = Valid(key) ? Current() : nullptr;
  if (!keys || keys->held.test(Index(key)) == down) return;
  keys->held.set(Index(key), down);
  (down ? keys->downFrame : keys->upFrame)[Index(key)] = CurrentFrame() + 1;
}

void Keyboard::Reset() {
  if (KeyState* keys = Current()) *keys = KeyState();
}

}  // namespace engine
