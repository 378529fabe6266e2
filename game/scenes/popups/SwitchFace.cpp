/*
 * Builds a pill-shaped switch at a row's right end, with two labelled faces stacked in one
 * rectangle above a single click handler, and hands back pointers so the caller can show one face
 * at a time.
 */
#include "game/scenes/popups/SwitchFace.h"

#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/localization/LocalizedLabel.h"
#include "game/scenes/screens/SceneSounds.h"

namespace {

namespace kit = engine::kit;

constexpr engine::Vector2 kSize{240, 110};
constexpr float kRightInset = 160;  // the pill's centre from the row's right end

engine::GameObject* AddFace(engine::RectTransform* pill, const char* name, kit::ButtonStyle style, const char* key) {
  engine::RectTransform* face = engine::Filling(name, pill);
  LocalizeLabel(kit::AddButtonFace(face, "", style, kit::Shape::Round).label, key);
  return face->gameObject();
}

}  // namespace

SwitchFace AddSwitchFace(engine::RectTransform* row, const std::string& name) {
  // The pill's centre is 160 in and half its width is 120, so its right edge stops 40 short of the
  // row's end.
  engine::RectTransform* pill = engine::MakeRect(name, row, {1, 0.5f}, {1, 0.5f}, {-kRightInset, 0}, kSize);
  SwitchFace face;
  face.button = pill->gameObject()->AddComponent<RippleButton>();
  SceneSounds::PlayOnClick(face.button);
  // Nothing here hides either face: Off is made second and covers On until the caller switches one
  // of them off.
  face.on = AddFace(pill, "On", kit::ButtonStyle::Reward, "Settings/On");
  face.off = AddFace(pill, "Off", kit::ButtonStyle::Quiet, "Settings/Off");
  return face;
}
