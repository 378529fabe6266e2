#include "engine/input/Fingers.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

enum class ContactKind { Down, Move, Up };

struct Contact {
  ContactKind kind;
  int fingerId;
  Vector2 position;
};

struct FingerState {
  std::vector<Contact> pending;
  std::vector<std::shared_ptr<Finger>> fingers;
  std::vector<int> ignored;  // ids refused while multi-touch is off, until their up
  FingerInput::GuiHitTest hitTest;
  std::uint64_t stepFrame = 0;
  bool stepped = false;
  FingerInput::FingerEvent onDown;
  FingerInput::FingerEvent onSet;
  FingerInput::FingerEvent onUp;
};

void StepFingers(FingerState& s);

// The fingers of one engine, kept in its services. It is also the system
// that steps them in the engine's input phase, before any Update, so every
// behaviour of a frame sees the same fingers whatever its order; it joins
// the frame with the first contact.
class FingerRun final : public FrameSystem {
 public:
  void Tick(FramePhase phase) override {
    if (phase == FramePhase::Input) StepFingers(state);
  }

  FingerState state;
  bool ticking = false;
};

FingerRun& RunOf(Engine& engine) {
  if (FingerRun* run = engine.FindService<FingerRun>()) return *run;
  return engine.AddService(std::make_shared<FingerRun>());
}

// The current engine's fingers, or null without an engine.
FingerState* Current() {
  Engine* engine = Engine::TryGet();
  return engine ? &RunOf(*engine).state : nullptr;
}

Finger* FindIn(FingerState& s, int fingerId) {
  for (const auto& f : s.fingers)
    if (f->index == fingerId) return f.get();
  return nullptr;
}

bool AnyHeld(const FingerState& s) {
  return std::any_of(s.fingers.begin(), s.fingers.end(), [](const auto& f) { return f->set; });
}

bool IsIgnored(const FingerState& s, int fingerId) {
  return std::find(s.ignored.begin(), s.ignored.end(), fingerId) != s.ignored.end();
}

bool OverGui(const FingerState& s, Vector2 position) {
  if (!s.hitTest || !s.hitTest.IsAlive()) return false;
  return s.hitTest(position);
}

// True when the step already ran in the current frame.
bool AlreadyStepped(FingerState& s) {
  const std::uint64_t frame = static_cast<std::uint64_t>(Time::frameCount());
  if (s.stepped && s.stepFrame == frame) return true;
  s.stepped = true;
  s.stepFrame = frame;
  return false;
}

void BeginStep(FingerState& s) {
  std::erase_if(s.fingers, [](const auto& f) { return f->up; });
  const float dt = Time::unscaledDeltaTime();
  for (const auto& f : s.fingers) {
    f->down = false;
    f->lastScreenPosition = f->screenPosition;
    f->age += dt;
  }
}

void ApplyDown(FingerState& s, const Contact& c) {
  auto finger = std::make_shared<Finger>();
  finger->index = c.fingerId;
  finger->screenPosition = c.position;
  finger->lastScreenPosition = c.position;
  finger->startScreenPosition = c.position;
  finger->down = true;
  finger->set = true;
  finger->startedOverGui = OverGui(s, c.position);
  s.fingers.push_back(std::move(finger));
}

// Applies one contact; false when it must wait for the next step.
bool Apply(FingerState& s, const Contact& c) {
  Finger* finger = FindIn(s, c.fingerId);
  switch (c.kind) {
    case ContactKind::Down:
      // A down of an ignored id means its up was lost: it starts a new life.
      std::erase(s.ignored, c.fingerId);
      if (finger && finger->up) return false;
      if (finger) {
        finger->screenPosition = c.position;
        return true;
      }
      if (!Application::State().multiTouchEnabled && AnyHeld(s)) {
        s.ignored.push_back(c.fingerId);
        return true;
      }
      ApplyDown(s, c);
      return true;
    case ContactKind::Move:
      if (finger && finger->set) finger->screenPosition = c.position;
      return true;
    case ContactKind::Up:
      if (IsIgnored(s, c.fingerId)) {
        std::erase(s.ignored, c.fingerId);
        return true;
      }
      if (finger && finger->set) {
        finger->screenPosition = c.position;
        finger->set = false;
        finger->up = true;
      }
      return true;
  }
  return true;
}

void ApplyPending(FingerState& s) {
  std::size_t applied = 0;
  while (applied < s.pending.size() && Apply(s, s.pending[applied])) ++applied;
  s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(applied));
}

void StepFingers(FingerState& s) {
  if (AlreadyStepped(s)) return;
  BeginStep(s);
  ApplyPending(s);

  // Handlers may inject or even reset; they see this step's records through
  // a snapshot that keeps each record alive.
  const std::vector<std::shared_ptr<Finger>> snapshot = s.fingers;
  for (const auto& f : snapshot)
    if (f->down) s.onDown.Invoke(*f);
  for (const auto& f : snapshot)
    if (f->set) s.onSet.Invoke(*f);
  for (const auto& f : snapshot)
    if (f->up) s.onUp.Invoke(*f);
}

void Inject(ContactKind kind, int fingerId, Vector2 screenPos) {
  Engine* engine = Engine::TryGet();
  if (!engine) {
    Debug::LogWarning("FingerInput: no engine is running; the contact of finger " + std::to_string(fingerId) +
                      " is dropped");
    return;
  }
  FingerRun& run = RunOf(*engine);
  if (!run.ticking) {
    run.ticking = true;
    engine->AddSystem(FramePhase::Input, &run);
  }
  run.state.pending.push_back({kind, fingerId, screenPos});
}

}  // namespace

void FingerInput::InjectDown(int fingerId, Vector2 screenPos) { Inject(ContactKind::Down, fingerId, screenPos); }
void FingerInput::InjectMove(int fingerId, Vector2 screenPos) { Inject(ContactKind::Move, fingerId, screenPos); }
void FingerInput::InjectUp(int fingerId, Vector2 screenPos) { Inject(ContactKind::Up, fingerId, screenPos); }

void FingerInput::Step() {
  if (FingerState* s = Current()) StepFingers(*s);
}

std::vector<const Finger*> FingerInput::GetFingers() {
  std::vector<const Finger*> out;
  if (FingerState* s = Current())
    for (const auto& f : s->fingers) out.push_back(f.get());
  return out;
}

const Finger* FingerInput::FindFinger(int fingerId) {
  FingerState* s = Current();
  return s ? FindIn(*s, fingerId) : nullptr;
}

void FingerInput::SetGuiHitTest(GuiHitTest test) {
  if (FingerState* s = Current()) s->hitTest = std::move(test);
}

void FingerInput::ClearGuiHitTest(const GuiHitTest& test) {
  if (FingerState* s = Current(); s && s->hitTest == test) s->hitTest = GuiHitTest();
}

void FingerInput::Reset() {
  if (FingerState* s = Current()) *s = FingerState();
}

FingerInput::FingerEvent& FingerInput::onFingerDown() { return RunOf(Engine::Get()).state.onDown; }
FingerInput::FingerEvent& FingerInput::onFingerSet() { return RunOf(Engine::Get()).state.onSet; }
FingerInput::FingerEvent& FingerInput::onFingerUp() { return RunOf(Engine::Get()).state.onUp; }

}  // namespace engine
