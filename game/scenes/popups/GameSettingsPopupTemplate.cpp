/*
 * Assembles the settings popup in the shared frame and hands the vibration switch to the popup
 * component.
 */
#include "game/scenes/popups/GameSettingsPopupTemplate.h"

#include "engine/core/Engine.h"
#include "game/popups/GameSettingsPopup.h"
#include "game/scenes/popups/PopupFrame.h"
#include "game/scenes/popups/SwitchFace.h"

GameSettingsPopup* BuildGameSettingsPopup(engine::Transform* container) {
  engine::BuildScope scope;
  const PopupFrame::Frame frame = PopupFrame::Build("GameSettingsPopup", container, {880, 700}, "Settings/Title");
  auto* popup = frame.root->gameObject()->AddComponent<GameSettingsPopup>();
  popup->dismissByBackey = true;

  // One button serves both states: the popup gets the on and off faces as separate fields, and
  // each press goes to OnHapticPressed, so nothing here picks the face to show.
  const SwitchFace haptic =
      AddSwitchFace(PopupFrame::AddRow(frame.panel, "Vibration", 60, "Settings/Vibration"), "Haptic");
  popup->hapticOn = haptic.on;
  popup->hapticOff = haptic.off;
  haptic.button->onClick.Add(popup, &GameSettingsPopup::OnHapticPressed);

  PopupFrame::ClosesPopup(PopupFrame::AddButton(frame.panel, "Ok", {0, -200}, {520, 160}, "Common/Ok"), popup);
  PopupFrame::AddCloseCross(frame, popup);
  PopupFrame::Finish(frame, popup);
  return popup;
}
