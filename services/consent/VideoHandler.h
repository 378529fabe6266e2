#pragma once
// VideoHandler: a press-and-scale button that plays a rewarded video of its
// adType and fires onComplete once the video has granted its reward. With
// no video loaded it shows the no-ads alert instead. A video closed without
// its reward fires nothing.

#include "engine/core/Event.h"
#include "framework/uikit/RippleBase.h"
#include "services/ads/Mediation.h"

class VideoHandler : public RippleBase {
 public:
  static constexpr const char* FullTypeName = "VideoHandler";

  Mediation::VideoHandler::Type adType = Mediation::VideoHandler::Type::None;
  engine::Event<> onComplete;

  void OnClicked() override;
};
