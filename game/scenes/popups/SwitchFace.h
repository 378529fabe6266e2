#pragma once
// A two-faced switch of the settings popups: a pill at the right end of a
// row, its "On" face in the reward colour and its "Off" face quiet, both
// labelled by translation. Which face shows is the popup's business (its
// own code, or binders of its template); a press raises button.onClick.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/uikit/RippleBase.h"

struct SwitchFace {
  RippleButton* button = nullptr;
  engine::GameObject* on = nullptr;
  engine::GameObject* off = nullptr;
};

SwitchFace AddSwitchFace(engine::RectTransform* row, const std::string& name);
