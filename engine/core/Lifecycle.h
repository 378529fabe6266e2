#pragma once
// Calls a game hook so that an exception in it is logged and contained:
// nothing thrown by game code crosses the frame loop.

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace engine {

template <class F>
void SafeCall(const Object* context, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Debug::LogError(std::string(hook) + " of '" + (context ? context->name() : std::string()) + "' failed: " + e.what(),
                    context);
  } catch (...) {
    Debug::LogError(std::string(hook) + " of '" + (context ? context->name() : std::string()) + "' failed", context);
  }
}

}  // namespace engine
