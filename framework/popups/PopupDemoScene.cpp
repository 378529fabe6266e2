/*
 * Builds the demo scene in code: a home screen, then a popup layer with the dim image, the fading
 * group, the container and the controller, and one inactive reward popup under it. Building opens
 * nothing. When the scene starts, DemoOpener finds the controller and asks it for a
 * DemoRewardPopup by type, so the controller's popup list has to be filled by then. From there
 * either button closes the popup through OnCloseButtonClicked.
 */
#include "framework/popups/PopupDemoScene.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/popups/PopupContainer.h"
#include "framework/popups/PopupController.h"
#include "framework/popups/SuperImage.h"
#include "framework/uikit/KitButton.h"

namespace Vantle {
namespace {

using engine::Centred;
using engine::Color;
using engine::Filling;
using engine::MakeRect;
using engine::TextRole;
namespace kit = engine::kit;

// The piece on its table behind the interface: wood, not interface colours.
const Color kTable(0.93f, 0.80f, 0.60f);
const Color kWood(0.82f, 0.62f, 0.40f);
const Color kWoodRings(0.88f, 0.70f, 0.48f);

// The gold in the counter and the reward, written in the language's culture.
constexpr int kGold = 1250;

// Adds nothing to Popup: the distinct type is what DemoOpener names when it asks the controller
// for this popup.
class DemoRewardPopup : public Popup {};

// Opens the reward popup once the scene has started.
class DemoOpener : public engine::Behaviour {
 public:
  // The controller is looked up here rather than at build time, because BuildPopupDemoScene
  // creates this object before the controller exists.
  void Start() override {
    if (PopupController* controller = PopupController::Instance()) controller->Show<DemoRewardPopup>(true, {});
  }
};

// The button closes its popup, once per opening.
void ClosesPopup(const KitButton& button, Popup* popup) {
  // The gate belongs to the popup, not to the button, so Collect and Close share it: both handlers
  // ask the same ActOnce before closing.
  button.button->onClick.Add(popup, [popup] {
    if (popup->ActOnce()) popup->OnCloseButtonClicked();
  });
}

// A gold coin: a disc with a lit face.
engine::RectTransform* AddCoin(engine::RectTransform* coin, bool shadow) {
  const engine::UiTheme::Palette& colors = kit::Theme().colors;
  kit::AddPanel(coin, colors.gold, kit::Shape::Round, shadow);
  // The face takes 82% of the coin's size at this moment, 320 giving 262.4, so the coin must have
  // its size before AddCoin is called.
  kit::AddPanel(Centred("Lit face", coin, {0, 0}, coin->rect().size() * 0.82f), colors.goldLight, kit::Shape::Round,
                false);
  return coin;
}

void BuildHomeScreen(engine::Transform* canvas) {
  const engine::UiTheme::Palette& colors = kit::Theme().colors;
  engine::RectTransform* home = Filling("Home", canvas);
  engine::AddImage(home, kTable);

  engine::RectTransform* bar = MakeRect("Title bar", home, {0, 1}, {1, 1}, {0, -130}, {-80, 170});
  kit::AddPanel(bar, colors.panel);
  kit::AddLabel(Filling("Title", bar), "Woodpiece", TextRole::Title);

  // The cash counter: a white pill with a coin at its left end.
  engine::RectTransform* gold = MakeRect("Gold", home, {1, 1}, {1, 1}, {-230, -330}, {360, 110});
  kit::AddPanel(gold, colors.card, kit::Shape::Round);
  AddCoin(MakeRect("Coin", gold, {0, 0.5f}, {0, 0.5f}, {55, 0}, {86, 86}), false);
  // The label is 110 narrower than the pill and shifted right by 45: in a width of 360 it runs
  // from 100 to 350. The coin ends at 55 + 43 = 98, so the two do not touch.
  LocalizeLabel(kit::AddLabel(MakeRect("Amount", gold, {0, 0}, {1, 1}, {45, 0}, {-110, 0}), "", TextRole::Number), "",
                kGold);

  kit::AddLabel(Centred("Level", home, {0, 420}, {800, 120}), "Level 12", TextRole::Title);

  engine::RectTransform* work = Centred("Workpiece", home, {0, 0}, {620, 620});
  kit::AddPanel(work, kWood, kit::Shape::Round);
  kit::AddPanel(Centred("Rings", work, {0, 0}, {420, 420}), kWoodRings, kit::Shape::Round, false);

  MakeKitButton(MakeRect("Play", home, {0.5f, 0}, {0.5f, 0}, {0, 260}, {600, 170}), "PLAY");
}

DemoRewardPopup* BuildRewardPopup(engine::Transform* container) {
  const engine::UiTheme& theme = kit::Theme();
  engine::RectTransform* root = Filling("Reward popup", container);
  auto* popup = root->gameObject()->AddComponent<DemoRewardPopup>();
  popup->dismissByBackey = true;

  engine::RectTransform* panel = Centred("Panel", root, {0, 40}, {880, 1000});
  kit::AddPanel(panel, theme.colors.card);
  popup->solidZone = panel;
  // Inset by the corner radius, so the rounded corners stay dimmed.
  const float r = theme.cornerRadius;
  popup->solidZoneMargin = engine::Vector4(r, r, r, r);

  engine::RectTransform* ribbon = Centred("Ribbon", panel, {0, 470}, {720, 150});
  kit::AddPanel(ribbon, theme.colors.accent);
  LocalizeLabel(kit::AddLabel(Filling("Title", ribbon), "", TextRole::Title, theme.colors.textOnColor), "Demo/Title");

  engine::RectTransform* coin = AddCoin(Centred("Coin", panel, {0, 180}, {320, 320}), true);
  // The format puts a plus sign before the grouped number: +1,250 where the culture groups with
  // commas.
  LocalizeLabel(kit::AddLabel(Filling("Amount", coin), "", TextRole::Number), "", kGold, "+#,0");

  LocalizeLabel(kit::AddLabel(Centred("Message", panel, {0, -110}, {740, 200}), "", TextRole::Body), "Demo/Message",
                kGold);

  KitButton collect = MakeKitButton(Centred("Collect", panel, {0, -340}, {580, 170}), "");
  LocalizeLabel(collect.face.label, "Common/Collect");
  ClosesPopup(collect, popup);

  // Made after the ribbon because the two overlap: the ribbon ends at x 360 and this button starts
  // at 335, and the later sibling is drawn on top.
  ClosesPopup(MakeKitButton(Centred("Close", panel, {400, 460}, {130, 130}), "\xC3\x97",  // U+00D7
                            kit::ButtonStyle::Quiet, kit::Shape::Round),
              popup);

  // Left inactive so that it is not on screen until the controller shows it.
  root->gameObject()->SetActive(false);
  return popup;
}

}  // namespace

void BuildPopupDemoScene() {
  engine::Canvas* canvas = kit::NewSceneCanvas("Canvas", true);
  engine::GameObject::Create("Popup demo")->AddComponent<DemoOpener>();
  BuildHomeScreen(canvas->transform());

  // Created after the home screen so that the dim layer and the popups lie over it.
  engine::RectTransform* popups = Filling("Popups", canvas->transform());
  engine::GameObject* root = popups->gameObject();
  auto* dim = root->AddComponent<SuperImage>();
  dim->color = kit::Theme().colors.dim;
  // No popup is open yet, so the screen starts undimmed; PopupContainer finds this image on its
  // own object.
  dim->SetEnabled(false);
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<PopupContainer>();
  auto* controller = root->AddComponent<PopupController>();
  controller->dismissPopupByBackey = true;
  controller->popups = {PopupEntry::Scene(BuildRewardPopup(popups))};
}

void RegisterPopupDemoScene(engine::SceneManager& scenes) {
  scenes.RegisterBuilder(kPopupDemoScene, [](engine::Scene&) { BuildPopupDemoScene(); });
}

}  // namespace Vantle
