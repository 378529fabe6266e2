#pragma once
// The ads console of the debug canvas: a scene object the bootstrap switches
// on by its native message "ShowAdsConsole". Its panels carry the behaviour;
// the component itself only marks the object.

#include "engine/core/Behaviour.h"

class AdsConsole final : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "AdsConsole";
};
