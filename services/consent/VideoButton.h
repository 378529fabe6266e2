#pragma once
// VideoButton: a switcher whose state is whether a rewarded video is
// loaded, so whenever it applies its state (switched on with bindOnEnable,
// say) the "on" bindings show while a video is ready.

#include "framework/uikit/Switcher.h"
#include "services/ads/Mediation.h"

class VideoButton : public Switcher {
 public:
  static constexpr const char* FullTypeName = "VideoButton";

  bool State() const override { return Mediation::IsRewardedAvailable(); }
};
