#pragma once
// Told when the screen's resolution has changed, so layouts that depend on
// the device can apply themselves again.

class IResolutionChangedHandler {
 public:
  virtual ~IResolutionChangedHandler() = default;
  virtual void ApplyNewResolution() = 0;
};
