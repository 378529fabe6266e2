/*
 * Builds the home screen's object tree and stores its parts in HomeUI's fields. Build makes the
 * root and its content first, then fills the content with the workshop bar, the welcome card and
 * the two buttons, and adds the blockers last. That order matters, because later siblings lie over
 * earlier ones. The bar gets its own pair of components, which are linked to each other here and
 * not to HomeUI.
 */
#include "game/scenes/screens/HomeUITemplate.h"

#include <any>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/popups/PopupController.h"
#include "framework/uikit/AbstractTextSetter.h"
#include "game/scenes/popups/ShopPopupTemplate.h"
#include "game/scenes/screens/ScreenKit.h"
#include "game/screens/HomeUI.h"
#include "game/shop/ShopToolPopup.h"
#include "game/shop/ToolShopNoti.h"
#include "game/workshop/WorkshopUpgradeProgress.h"
#include "game/workshop/WorkshopUpgradeUIWrapper.h"

namespace HomeUITemplate {
namespace {

using engine::Filling;
using engine::MakeRect;
using engine::RectTransform;
using engine::TextRole;
namespace kit = engine::kit;

// Each Y is the distance of a centre from the edge it is anchored to, negative when measured down
// from the top. PLAY covers 245 to 435 above the bottom and the welcome card 475 to 725, so 40
// units separate them; check that gap when changing either.
const engine::Vector2 kPlaySize(640, 190);
constexpr float kPlayY = 340;
const engine::Vector2 kToolsSize(300, 130);
constexpr float kToolsY = 120;
const engine::Vector2 kWelcomeSize(940, 250);
constexpr float kWelcomeY = 600;
const engine::Vector2 kBarPlaceSize(760, 110);
constexpr float kBarPlaceY = -260;

// The controller is looked up at each press, not at build time, so the screen can be built before
// one exists. Without one the press only logs an error.
void OpenToolShop() {
  if (Vantle::PopupController* popups = Vantle::PopupController::Instance())
    popups->Show<ShopToolPopup>(true, std::any{}, false, true);
  else
    engine::Debug::LogError("HomeUI: no popup controller to open the tool shop with");
}

RectTransform* BuildWelcome(RectTransform* content) {
  RectTransform* card = MakeRect("First Open", content, {0.5f, 0}, {0.5f, 0}, {0, kWelcomeY}, kWelcomeSize);
  kit::AddPanel(card, kit::Theme().colors.card).face->raycastTarget = false;
  // The anchors span the card's width, so the size of -80 leaves 40 clear at each side. The title
  // covers 20 to 120 below the top edge and the message 20 to 130 above the bottom one; on a card
  // 250 high they just meet.
  ScreenKit::AddText(MakeRect("Title", card, {0, 1}, {1, 1}, {0, -70}, {-80, 100}), "Home/WelcomeTitle",
                     "Welcome to the workshop!", TextRole::Title);
  ScreenKit::AddText(MakeRect("Message", card, {0, 0}, {1, 0}, {0, 75}, {-80, 110}), "Home/WelcomeMessage",
                     "Carve it, cut it, paint it, sell it.", TextRole::Body);
  return card;
}

// The workshop's bar: a cream card with the caption at its left and a
// track whose orange fill grows to the next decoration; the paler fill
// behind it shows where a run is heading.
const engine::Vector2 kBarTrackSize(430, 50);
// Measured from the bar's centre: on a bar 760 wide the track covers 315 to 745, clear of the
// caption, which ends at 255.
constexpr float kBarTrackX = 150;

void BuildWorkshopBar(RectTransform* place) {
  const engine::UiTheme& theme = kit::Theme();
  auto* wrapper = place->gameObject()->AddComponent<WorkshopUpgradeUIWrapper>();
  RectTransform* area = Filling("Bar", place);
  kit::AddPanel(area, theme.colors.panel, kit::Shape::Round).face->raycastTarget = false;
  auto* progress = area->gameObject()->AddComponent<WorkshopUpgradeProgress>();
  progress->root = area;
  ScreenKit::AddText(MakeRect("Caption", area, {0, 0.5f}, {0, 0.5f}, {140, 0}, {230, 80}), "Workshop/Bar",
                     "Workshop", TextRole::Body);
  RectTransform* track = engine::Centred("Track", area, {kBarTrackX, 0}, kBarTrackSize);
  kit::AddPanel(track, theme.colors.track, kit::Shape::Round, false).face->raycastTarget = false;
  // Leaves a rim of track around the fills, 10 at each end and 8 above and below: 410 by 34 inside
  // 430 by 50.
  const engine::Vector2 fillSize = kBarTrackSize - engine::Vector2(20, 16);
  auto addFill = [&](const char* name, engine::Color color) {
    engine::Image* fill = engine::AddImage(engine::Centred(name, track, {0, 0}, fillSize), color, nullptr,
                                           engine::Image::Type::Filled);
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = static_cast<int>(engine::Image::OriginHorizontal::Left);
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    return fill;
  };
  // A copy, so lowering its alpha leaves the theme's colour as it was.
  engine::Color back = theme.colors.reward;
  back.a = 0.35f;
  // Made before the accent fill, which has the same rectangle and must lie over it.
  progress->progressFillBack = addFill("Fill Back", back);
  progress->progressFill = addFill("Fill", theme.colors.accent);
  RectTransform* value = engine::Centred("Value", track, {0, 0}, kBarTrackSize);
  kit::AddLabel(value, "", TextRole::Caption, theme.colors.text);
  auto* setter = value->gameObject()->AddComponent<TarsinExtra::TextSetter>();
  // Asks for a percentage without decimals: 0.42 would read as 42 percent.
  setter->replaceTemplate = "{0:P0}";
  progress->progressValue = setter;
  // The wrapper sits on the place but its root is the bar below, so switching the root off leaves
  // the wrapper's own object active.
  wrapper->root = area->gameObject();
  wrapper->progress = progress;
}

}  // namespace

HomeUI* Build(engine::Transform* uiRoot) {
  engine::BuildScope scope;
  RectTransform* root = Filling("HomeUI", uiRoot);
  auto* home = root->gameObject()->AddComponent<HomeUI>();

  RectTransform* content = Filling("Content", root);
  home->content = content->gameObject();
  BuildWorkshopBar(MakeRect(kWorkshopBarPlace, content, {0.5f, 1}, {0.5f, 1}, {0, kBarPlaceY}, kBarPlaceSize));
  home->firstOpen = BuildWelcome(content)->gameObject();

  RectTransform* tapToPlay = MakeRect("Tap To Play", content, {0.5f, 0}, {0.5f, 0}, {0, kPlayY}, kPlaySize);
  ScreenKit::AddButton(tapToPlay, "Home/Play", "PLAY").button->onClick.Add(home, &HomeUI::OnPlayPressed);
  home->tapToPlay = tapToPlay->gameObject();

  RectTransform* toolsRect =
      MakeRect("Tool Shop", content, {0, 0}, {0, 0}, {kToolsSize.x * 0.5f + 50, kToolsY}, kToolsSize);
  KitButton tools = ScreenKit::AddButton(toolsRect, "Home/Tools", "TOOLS", kit::ButtonStyle::Quiet);
  tools.button->onClick.Add(home, [] { OpenToolShop(); });
  // The cast relies on AddShopNotiMarker returning the component passed to it, which is created
  // here as a ToolShopNoti.
  home->toolShopNoti =
      static_cast<ToolShopNoti*>(AddShopNotiMarker(toolsRect, toolsRect->gameObject()->AddComponent<ToolShopNoti>()));

  // Over everything: while on, no press reaches the screen.
  home->progressBlocker = ScreenKit::AddBlocker(root, "Progress Blocker");
  home->quickPressBlocker = ScreenKit::AddBlocker(root, "Quick Press Blocker");
  root->gameObject()->SetActive(false);
  return home;
}

}  // namespace HomeUITemplate
