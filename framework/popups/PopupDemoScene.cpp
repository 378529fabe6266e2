#include "framework/popups/PopupDemoScene.h"

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/popups/PopupContainer.h"
#include "framework/popups/PopupController.h"
#include "framework/popups/SuperImage.h"

namespace Vantle {
namespace {

using engine::Color;
using engine::Vector2;

const Color kCream(1.0f, 0.96f, 0.88f);
const Color kHoney(0.93f, 0.80f, 0.60f);
const Color kAccent(0.95f, 0.55f, 0.20f);
const Color kGold(0.98f, 0.76f, 0.25f);
const Color kBrown(0.36f, 0.22f, 0.13f);
const Color kDim(0.18f, 0.11f, 0.07f, PopupContainer::kOpacityAlpha);

class DemoRewardPopup : public Popup {};

// Closes its popup when clicked, once per opening.
class DemoCloseButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::Ref<Popup> popup;
  void OnPointerClick(const engine::PointerEventData&) override {
    if (popup && popup->ActOnce()) popup->OnCloseButtonClicked();
  }
};

// Opens the reward popup once the scene has started.
class DemoOpener : public engine::Behaviour {
 public:
  void Start() override {
    if (PopupController* controller = PopupController::Instance()) controller->Show<DemoRewardPopup>(true, {});
  }
};

// The demo's own pictures: a white rounded square drawn nine-sliced for
// panels, pills and circles.
class DemoAssets : public engine::Behaviour {
 public:
  engine::RoundedSquare round;
};

constexpr int kRoundSize = 128;
constexpr float kRoundRadius = 60;

using engine::Centred;
using engine::Filling;
using engine::MakeRect;

engine::Image* Rounded(engine::RectTransform* rect, engine::Sprite* round, Color color) {
  return engine::AddImage(rect, color, round, engine::Image::Type::Sliced);
}

// Drawn whole, the rounded square is nearly a circle.
engine::Image* Disc(engine::RectTransform* rect, engine::Sprite* round, Color color) {
  return engine::AddImage(rect, color, round, engine::Image::Type::Simple);
}

engine::Text* Label(engine::RectTransform* rect, std::string text, int size, Color color, bool bold) {
  const engine::FontFace font = bold ? engine::FontFace::Bold : engine::FontFace::Regular;
  return engine::AddLabel(rect, std::move(text), size, color, font);
}

void BuildHomeScreen(engine::Transform* canvas, engine::Sprite* round) {
  engine::RectTransform* home = Filling("Home", canvas);
  home->gameObject()->AddComponent<engine::Image>()->color = kHoney;

  engine::RectTransform* bar = MakeRect("Title bar", home, {0, 1}, {1, 1}, {0, -130}, {-80, 170});
  Rounded(bar, round, kCream);
  Label(Filling("Title", bar), "Woodpiece", 80, kBrown, true);

  engine::RectTransform* gold = MakeRect("Gold", home, {1, 1}, {1, 1}, {-230, -330}, {360, 110});
  Rounded(gold, round, kGold);
  Label(Filling("Amount", gold), "1,250", 60, Color::white, true);

  engine::RectTransform* level = Centred("Level", home, {0, 420}, {800, 120});
  Label(level, "Level 12", 72, kBrown, true);

  engine::RectTransform* work = Centred("Workpiece", home, {0, 0}, {620, 620});
  Disc(work, round, Color(0.82f, 0.62f, 0.40f));
  Disc(Centred("Rings", work, {0, 0}, {420, 420}), round, Color(0.88f, 0.70f, 0.48f));

  engine::RectTransform* play = MakeRect("Play", home, {0.5f, 0}, {0.5f, 0}, {0, 260}, {600, 170});
  Rounded(play, round, kAccent);
  Label(Filling("Text", play), "PLAY", 76, Color::white, true);
}

DemoRewardPopup* BuildRewardPopup(engine::Transform* container, engine::Sprite* round) {
  engine::RectTransform* root = Filling("Reward popup", container);
  auto* popup = root->gameObject()->AddComponent<DemoRewardPopup>();
  popup->dismissByBackey = true;

  Rounded(Centred("Shadow", root, {0, 24}, {880, 1000}), round, Color(0.12f, 0.07f, 0.04f, 0.35f));
  engine::RectTransform* panel = Centred("Panel", root, {0, 40}, {880, 1000});
  Rounded(panel, round, Color::white);
  popup->solidZone = panel;
  // Inset by the corner radius, so the rounded corners stay dimmed.
  popup->solidZoneMargin = engine::Vector4(kRoundRadius, kRoundRadius, kRoundRadius, kRoundRadius);

  engine::RectTransform* ribbon = Centred("Ribbon", panel, {0, 470}, {720, 150});
  Rounded(ribbon, round, kAccent);
  LocalizeLabel(Label(Filling("Title", ribbon), "", 72, Color::white, true), "Demo/Title");

  engine::RectTransform* coin = Centred("Coin", panel, {0, 180}, {300, 300});
  Disc(coin, round, kGold);
  Disc(Centred("Face", coin, {0, 0}, {240, 240}), round, Color(1.0f, 0.85f, 0.40f));
  Label(Filling("Amount", coin), "+1,250", 60, kBrown, true);

  engine::RectTransform* message = Centred("Message", panel, {0, -110}, {740, 200});
  LocalizeLabel(Label(message, "", 50, kBrown, false), "Demo/Message");

  engine::RectTransform* collect = Centred("Collect", panel, {0, -340}, {580, 170});
  Rounded(collect, round, kAccent);
  LocalizeLabel(Label(Filling("Text", collect), "", 68, Color::white, true), "Common/Collect");
  collect->gameObject()->AddComponent<DemoCloseButton>()->popup = popup;

  engine::RectTransform* close = Centred("Close", panel, {400, 460}, {130, 130});
  Disc(close, round, kCream);
  Label(Filling("Cross", close), "\xC3\x97", 84, kBrown, true);  // U+00D7
  close->gameObject()->AddComponent<DemoCloseButton>()->popup = popup;

  root->gameObject()->SetActive(false);
  return popup;
}

}  // namespace

void BuildPopupDemoScene() {
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto* holder = engine::GameObject::Create("Popup demo");
  auto* assets = holder->AddComponent<DemoAssets>();
  assets->round = engine::MakeRoundedSquare("Demo rounded square", kRoundSize, kRoundRadius);
  holder->AddComponent<DemoOpener>();

  engine::GameObject* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::CanvasScaler>();
  BuildHomeScreen(canvasObject->transform(), assets->round.sprite.get());

  engine::RectTransform* popups = Filling("Popups", canvasObject->transform());
  engine::GameObject* root = popups->gameObject();
  auto* dim = root->AddComponent<SuperImage>();
  dim->color = kDim;
  dim->SetEnabled(false);
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<PopupContainer>();
  auto* controller = root->AddComponent<PopupController>();
  controller->dismissPopupByBackey = true;
  controller->popups = {PopupEntry::Scene(BuildRewardPopup(popups, assets->round.sprite.get()))};
}

void RegisterPopupDemoScene(engine::SceneManager& scenes) {
  scenes.RegisterBuilder(kPopupDemoScene, [](engine::Scene&) { BuildPopupDemoScene(); });
}

}  // namespace Vantle
