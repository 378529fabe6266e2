#pragma once
// DebugOnly: marks an object that exists in development builds only. In any
// other build it destroys its object as soon as it is created (the choice is
// made at compile time, so a release build carries no path that keeps it).

#include "engine/core/Behaviour.h"

namespace TarsinExtra {

class DebugOnly : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "TarsinExtra.DebugOnly";

  void Awake() override;
};

}  // namespace TarsinExtra
