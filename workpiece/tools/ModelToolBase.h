#pragma once
// ModelToolBase: the visible model of a tool, a scene component that
// animates itself every frame. The level's tools show a copy of the model of
// the tool selected in the catalogue; the tool shop's preview shows the same
// components.

#include "engine/core/Behaviour.h"
#include "workpiece/tools/ToolKind.h"

class ModelToolBase : public engine::Behaviour {
 public:
  virtual ToolKind kind() const = 0;
};
