#pragma once
// Components that change the scene just before a build. The build tooling
// calls OnPreprocessBuild; the running game never does.

#include "engine/core/Behaviour.h"
#include "framework/binding/DataBinder.h"

// Initialises its bound member and sets it to none, so the build does not
// carry what it pointed at.
class NullifyForBuild : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "NullifyForBuild";

  DataBinder::Member target;

  void OnPreprocessBuild();
};

// Switches its object off for the build.
class DisableForBuild : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "DisableForBuild";

  void OnPreprocessBuild();
};
