#pragma once
// Small waits on a scene component: after some frames, in the next frame,
// at the end of this frame, or after a delay. A missing action is skipped.

#include <functional>

#include "engine/core/Behaviour.h"

namespace Extensions {

// After `frames` frames; at once, inside this call, when frames <= 0.
void WaitForFrames(engine::Behaviour* c, int frames, std::function<void()> action);
void WaitForNextFrame(engine::Behaviour* c, std::function<void()> action);
// After this frame has been rendered.
void WaitForEndOfFrame(engine::Behaviour* c, std::function<void()> action);
void Delay(engine::Behaviour* c, float delay, std::function<void()> action, bool realtime = false);

}  // namespace Extensions
