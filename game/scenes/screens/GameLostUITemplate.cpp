/*
 * Puts a centred panel with a title and one button under a full-screen root, links the button to
 * the screen component, and switches the root off once all is in place.
 */
#include "game/scenes/screens/GameLostUITemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "game/scenes/screens/ScreenKit.h"
#include "game/screens/GameLostUI.h"

namespace GameLostUITemplate {

GameLostUI* Build(engine::Transform* uiRoot) {
  engine::BuildScope scope;
  engine::RectTransform* root = engine::Filling("GameLostUI", uiRoot);
  auto* lost = root->gameObject()->AddComponent<GameLostUI>();
  engine::RectTransform* panel = engine::Centred("Panel", root, {0, 0}, {860, 620});
  engine::kit::AddPanel(panel, engine::kit::Theme().colors.panel);
  // Title and button both keep 75 from the panel's edge: the title is 130 high, centred 140 below
  // the top, and the button 170 high, centred 160 above the bottom.
  ScreenKit::AddText(engine::MakeRect("Title", panel, {0, 1}, {1, 1}, {0, -140}, {-100, 130}), "Lost/Title",
                     "Out of wood!", engine::TextRole::Title);
  ScreenKit::AddButton(engine::MakeRect("Restart", panel, {0.5f, 0}, {0.5f, 0}, {0, 160}, {520, 170}), "Lost/Restart",
                       "RESTART")
      .button->onClick.Add(lost, &GameLostUI::OnRestartPressed);
  root->gameObject()->SetActive(false);
  return lost;
}

}  // namespace GameLostUITemplate
