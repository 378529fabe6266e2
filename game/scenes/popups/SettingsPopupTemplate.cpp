/*
 * Turns a table of switches into rows on the shared frame, each wired in both directions. A tap
 * calls the row's toggle method on the popup and touches no face; the faces follow the popup's
 * property through the binder. The bindings are gathered while the rows are built and handed to
 * one binder on the root, before the frame is finished and switched off.
 */
#include "game/scenes/popups/SettingsPopupTemplate.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/binding/DataBinder.h"
#include "game/popups/SettingsPopup.h"
#include "game/scenes/popups/PopupFrame.h"
#include "game/scenes/popups/SwitchFace.h"

namespace {

struct SwitchRow {
  const char* name;
  const char* labelKey;
  const char* property;
  void (SettingsPopup::*toggle)();
  float y;
};

// Heights step by 190 and a row is 170 high, so 20 stays free between cards: Sound covers 215 to
// 385, Music 25 to 195.
constexpr SwitchRow kRows[] = {
    {"Sound", "Settings/Sound", "SfxEnabled", &SettingsPopup::ToggleSfx, 300},
    {"Music", "Settings/Music", "MusicEnabled", &SettingsPopup::ToggleMusic, 110},
    {"Vibration", "Settings/Vibration", "VibrateEnabled", &SettingsPopup::ToggleVibrate, -80},
};

// Shows `face` exactly when the property reads true (or false, with NotBool).
DataBinder::BindingTarget ShowsWhen(const char* property, engine::GameObject* face, DataConverter::Type type) {
  DataBinder::BindingTarget target;
  target.paths = {property};
  target.target = DataBinder::Member(BindingRegistry::Reference(face), "SetActive");
  target.converter.type = type;
  return target;
}

}  // namespace

SettingsPopup* BuildSettingsPopup(engine::Transform* container) {
  engine::BuildScope scope;
  const PopupFrame::Frame frame = PopupFrame::Build("SettingsPopup", container, {880, 1160}, "Settings/Title");
  auto* popup = frame.root->gameObject()->AddComponent<SettingsPopup>();
  popup->dismissByBackey = true;

  std::vector<DataBinder::BindingTarget> targets;
  for (const SwitchRow& row : kRows) {
    const SwitchFace face = AddSwitchFace(PopupFrame::AddRow(frame.panel, row.name, row.y, row.labelKey), "Switch");
    face.button->onClick.Add(popup, row.toggle);
    // Two opposite bindings on one property keep exactly one face on: when SfxEnabled reads true,
    // the on face gets SetActive(true) and the off face SetActive(false).
    targets.push_back(ShowsWhen(row.property, face.on, DataConverter::Type::Bool));
    targets.push_back(ShowsWhen(row.property, face.off, DataConverter::Type::NotBool));
  }
  auto* binder = frame.root->gameObject()->AddComponent<DataBinder>();
  binder->description = "switch faces";
  binder->provider = popup;
  binder->targets = std::move(targets);

  PopupFrame::AddButton(frame.panel, "Info", {0, -270}, {520, 120}, "Settings/Info", engine::kit::ButtonStyle::Quiet)
      .button->onClick.Add(popup, &SettingsPopup::ShowGameInfoPopup);
  PopupFrame::ClosesPopup(PopupFrame::AddButton(frame.panel, "Ok", {0, -450}, {520, 150}, "Common/Ok"), popup);
  PopupFrame::AddCloseCross(frame, popup);
  PopupFrame::Finish(frame, popup);
  return popup;
}
