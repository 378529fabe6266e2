/*
 * Assembles the ad debug popup from top to bottom: the network's name, an error line, a row per ad
 * format, banner controls, a test suite button and OK. Along the way the builder collects binding
 * targets in one vector, which it hands to a single DataBinder once the rows are done. Those
 * targets write texts and switch objects on and off by the popup's properties, while clicks go
 * straight to the popup's methods. A new ad format needs only an entry in the format table and
 * space on the panel.
 */
#include "game/scenes/popups/MediationPopupTemplate.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/binding/DataBinder.h"
#include "game/scenes/popups/PopupFrame.h"
#include "services/ads/MediationPopup.h"

namespace {

using engine::Centred;
using engine::MakeRect;
using engine::TextRole;
using engine::Vector2;
namespace kit = engine::kit;

const Vector2 kPanelSize(900, 1400);
constexpr float kRowInset = 60;
constexpr float kRowHeight = 160;
const Vector2 kRowButtonSize(260, 110);
// With a button 260 wide, this leaves 160 - 130 = 30 units between the button and the row's end.
constexpr float kRowButtonRight = 160;  // the button's centre from the row's right end
// The banner row's two buttons, by their centres from the row's middle.
const Vector2 kBannerButtonSize(230, 110);
// The buttons are 230 wide, so Show spans -115 to 115 and Hide 135 to 365: a gap of 20 between
// them, and 25 left before the row's end at 390.
constexpr float kBannerShowX = 0;
constexpr float kBannerHideX = 250;

// One ad format's row: its LOAD and SHOW buttons and its loading note share
// the right end; the binders keep exactly one of them on.
struct AdFormat {
  // Used both as the row object's name and as the label on screen.
  const char* name;
  float y;
  const char* shouldLoad;
  const char* shouldShow;
  const char* shouldShowLoading;
  void (MediationPopup::*load)();
  void (MediationPopup::*show)();
};

// The property names are looked up as text, so they must match the popup's spelling letter for
// letter; the compiler checks only the method pointers. Rows are 160 high and 180 apart, which
// leaves a gap of 20.
constexpr AdFormat kFormats[] = {
    {"Interstitial", 190, "ShoudlLoadInterstitial", "ShoudlShowInterstitial", "ShoudlShowInterstitialLoading",
     &MediationPopup::LoadInterstitial, &MediationPopup::ShowInterstitial},
    {"Rewarded", 10, "ShoudlLoadRewarded", "ShoudlShowRewarded", "ShoudlShowRewardedLoading",
     &MediationPopup::LoadRewarded, &MediationPopup::ShowRewarded},
};

DataBinder::BindingTarget Writes(const char* property, engine::Text* label) {
  DataBinder::BindingTarget target;
  target.paths = {property};
  target.target = DataBinder::Member(BindingRegistry::Reference(label), "text");
  target.converter.type = DataConverter::Type::String;
  return target;
}

// Binds a bool property to the object's SetActive, so the object shows while the property is true.
// The binder itself sits on the popup's root, so it is not switched off along with its targets.
DataBinder::BindingTarget ShowsWhen(const char* property, engine::GameObject* object) {
  DataBinder::BindingTarget target;
  target.paths = {property};
  target.target = DataBinder::Member(BindingRegistry::Reference(object), "SetActive");
  target.converter.type = DataConverter::Type::Bool;
  return target;
}

// A white card across the panel with a plain label at its left.
engine::RectTransform* AddRow(engine::RectTransform* panel, const char* name, float y) {
  // Stretches with the panel and leaves kRowInset free on both sides: 900 - 2 * 60 = 780 units
  // wide.
  engine::RectTransform* row = MakeRect(name, panel, {0, 0.5f}, {1, 0.5f}, {0, y}, {-2 * kRowInset, kRowHeight});
  kit::AddPanel(row, kit::Theme().colors.card, kit::Shape::Rounded, false);
  kit::AddLabel(MakeRect("Label", row, {0, 0}, {0.5f, 1}, {20, 0}, {-40, 0}), name, TextRole::Body)->alignment =
      engine::TextAnchor::MiddleLeft;
  return row;
}

engine::Text* AddRowValue(engine::RectTransform* row) {
  engine::Text* value =
      kit::AddLabel(MakeRect("Value", row, {0.4f, 0}, {1, 1}, {-20, 0}, {-40, 0}), "", TextRole::Body);
  value->font = engine::FontFace::Bold;
  value->alignment = engine::TextAnchor::MiddleRight;
  return value;
}

// Puts both buttons and the note in one slot, at the same place and size, and appends three
// visibility targets to the caller's list. The popup's three properties must not be true together,
// or the items would cover each other.
void AddFormatRow(MediationPopup* popup, engine::RectTransform* panel, const AdFormat& format,
                  std::vector<DataBinder::BindingTarget>& targets) {
  engine::RectTransform* row = AddRow(panel, format.name, format.y);
  engine::RectTransform* slot =
      MakeRect("State", row, {1, 0.5f}, {1, 0.5f}, {-kRowButtonRight, 0}, kRowButtonSize);
  const KitButton load = PopupFrame::AddTextButton(slot, "Load", {0, 0}, kRowButtonSize, "LOAD");
  load.button->onClick.Add(popup, format.load);
  const KitButton show =
      PopupFrame::AddTextButton(slot, "Show", {0, 0}, kRowButtonSize, "SHOW", kit::ButtonStyle::Reward);
  show.button->onClick.Add(popup, format.show);
  engine::Text* loading = kit::AddLabel(Centred("Loading", slot, {0, 0}, kRowButtonSize), "Loading\xE2\x80\xA6",
                                        TextRole::Caption);  // U+2026
  targets.push_back(ShowsWhen(format.shouldLoad, load.button->gameObject()));
  targets.push_back(ShowsWhen(format.shouldShow, show.button->gameObject()));
  targets.push_back(ShowsWhen(format.shouldShowLoading, loading->gameObject()));
}

}  // namespace

MediationPopup* BuildMediationPopup(engine::Transform* container) {
  engine::BuildScope scope;
  const PopupFrame::Frame frame = PopupFrame::Build("MediationPopup", container, kPanelSize, "Info/AdsDebug");
  auto* popup = frame.root->gameObject()->AddComponent<MediationPopup>();
  popup->dismissByBackey = true;

  std::vector<DataBinder::BindingTarget> targets;
  // The nested calls build the row, then its value label, then the target that writes into that
  // label.
  targets.push_back(Writes("Name", AddRowValue(AddRow(frame.panel, "Network", 440))));
  engine::Text* error = kit::AddLabel(Centred("Error", frame.panel, {0, 320}, {kPanelSize.x - 2 * kRowInset, 90}),
                                      "", TextRole::Caption, kit::Theme().colors.accent);
  targets.push_back(Writes("Error", error));
  for (const AdFormat& format : kFormats) AddFormatRow(popup, frame.panel, format, targets);

  engine::RectTransform* banner = AddRow(frame.panel, "Banner", -170);
  // The banner's buttons have no visibility targets, so both stay on whatever the banner's state;
  // that is why they stand side by side.
  PopupFrame::AddTextButton(banner, "Show", {kBannerShowX, 0}, kBannerButtonSize, "SHOW")
      .button->onClick.Add(popup, &MediationPopup::ShowBanner);
  PopupFrame::AddTextButton(banner, "Hide", {kBannerHideX, 0}, kBannerButtonSize, "HIDE", kit::ButtonStyle::Quiet)
      .button->onClick.Add(popup, &MediationPopup::HideBanner);
  PopupFrame::AddTextButton(frame.panel, "TestSuite", {0, -345}, {520, 120}, "TEST SUITE", kit::ButtonStyle::Quiet)
      .button->onClick.Add(popup, &MediationPopup::ShowTestSuite);

  auto* binder = frame.root->gameObject()->AddComponent<DataBinder>();
  binder->description = "ads debug";
  binder->provider = popup;
  // Done after the last target is added: two texts plus three for each of the two formats, eight
  // in all. The local vector must not be used after the move.
  binder->targets = std::move(targets);

  PopupFrame::ClosesPopup(PopupFrame::AddButton(frame.panel, "Ok", {0, -535}, {520, 150}, "Common/Ok"), popup);
  PopupFrame::AddCloseCross(frame, popup);
  PopupFrame::Finish(frame, popup);
  return popup;
}
