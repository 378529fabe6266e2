/*
 * Answers layout questions from the engine's screen size and platform and from the native plugin.
 * Only the tablet answer is kept between calls.
 */
#include "framework/platform/Device.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"
#include "framework/platform/NativeCall.h"

float Device::Aspect() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const float larger = std::max(width, height);
  // Either orientation gives the same result: 1080 by 1920 and 1920 by 1080 both give 0.5625. A
  // screen of size zero gives 0 instead of dividing by zero.
  return larger > 0 ? std::min(width, height) / larger : 0.0f;
}

bool Device::IsTablet() {
  if (!isTablet) {
    // A failed call is not cached: the next use asks again.
    isTablet = NativeCall::Bool(platform::NativeClasses::Utils, "isTablet");
    if (!isTablet) return false;
    engine::Debug::Log(TarsinExtra::TextFormat::Format("Device Detected: IsTablet ? {0}", *isTablet));
  }
  return *isTablet;
}

bool Device::IsAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

bool Device::IsIPhone() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }
