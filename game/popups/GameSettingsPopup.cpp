/*
 * Keeps a vibration switch in step with the stored setting. The popup holds no copy of the state:
 * opening it and pressing the switch both end in UpdateHapticSwitcher, which reads the setting and
 * shows one of two faces.
 */
#include "game/popups/GameSettingsPopup.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/settings/Settings.h"
#include "services/analytics/Analytics.h"

void GameSettingsPopup::OnBeginShow(const std::any& data, bool animated) {
  Popup::OnBeginShow(data, animated);
  // Refreshed at each opening, since SettingsPopup can flip the same setting in between.
  UpdateHapticSwitcher();
}

void GameSettingsPopup::UpdateHapticSwitcher() {
  const bool on = Vantle::Settings::VibrateEnabled();
  if (hapticOn) hapticOn->SetActive(on);
  if (hapticOff) hapticOff->SetActive(!on);
}

void GameSettingsPopup::OnHapticPressed() {
  Vantle::Settings::SetVibrateEnabled(!Vantle::Settings::VibrateEnabled());
  // This must follow the change, because the faces are set from the stored value.
  UpdateHapticSwitcher();
  Analytics::OnButtonClick("haptic");
}

void GameSettingsPopup::RebuildLayout() {
  // A transform that is no RectTransform skips the rebuild, but the canvases are still updated.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  engine::Canvas::ForceUpdateCanvases();
}

void GameSettingsPopup::DescribeBinding(BindingTypeBuilder<GameSettingsPopup>& type) {
  type.Base<engine::Behaviour>()
      .Method("UpdateHapticSwitcher", &GameSettingsPopup::UpdateHapticSwitcher)
      .Method("OnHapticPressed", &GameSettingsPopup::OnHapticPressed)
      .Method("RebuildLayout", &GameSettingsPopup::RebuildLayout);
}
