#pragma once
// DeviceHandler: when it starts (its first frame), raises its event with the
// value of its layout condition, so scene objects can switch on device facts
// (tablet, notch, aspect). The condition is the padding kit's layout
// condition, handed over as a test of the device.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class DeviceHandler : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "DeviceHandler";

  // The layout condition; without one the event gets false.
  std::function<bool()> condition;
  engine::Event<bool> onCondition;

  void Start() override { onCondition.Invoke(condition ? condition() : false); }
};
