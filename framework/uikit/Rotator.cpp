/*
 * Scaling by the frame's length keeps the turning rate independent of frame rate.
 */
#include "framework/uikit/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotator::Update() { transform()->Rotate(rotary * (speed * engine::Time::deltaTime() * 100), engine::Space::Self); }
