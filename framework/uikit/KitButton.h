#pragma once
// KitButton: the kit's button: the engine kit's face and label (a soft
// shadow, a rounded or round face in a style's colour, a bold label) on a
// RippleButton, which grows while pressed and raises onClick. Every screen
// and popup makes its buttons with it, so they look and press alike:
//
//   KitButton play = MakeKitButton(Centred("Play", card, {0, -300}, {600, 170}), "PLAY");
//   play.button->onClick.Add(this, &HomeScreen::OnPlay);
//
// invokeOnce (one click per switch-on, RippleBase.h) is left to the caller:
// a popup's act-once buttons set it.

#include <string>

#include "engine/ui/UiKit.h"
#include "framework/uikit/RippleBase.h"

struct KitButton {
  RippleButton* button = nullptr;  // on the rectangle's own object
  engine::kit::ButtonFace face;
};

KitButton MakeKitButton(engine::RectTransform* rect, std::string text,
                        engine::kit::ButtonStyle style = engine::kit::ButtonStyle::Main,
                        engine::kit::Shape shape = engine::kit::Shape::Rounded);
