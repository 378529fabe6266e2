/*
 * Puts the face on the given rectangle and the click component on the same object; rect must not
 * be null.
 */
#include "framework/uikit/KitButton.h"

#include <utility>

KitButton MakeKitButton(engine::RectTransform* rect, std::string text, engine::kit::ButtonStyle style,
                        engine::kit::Shape shape) {
  KitButton made;
  made.face = engine::kit::AddButtonFace(rect, std::move(text), style, shape);
  made.button = rect->gameObject()->AddComponent<RippleButton>();
  return made;
}
