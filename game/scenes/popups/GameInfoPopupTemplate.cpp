/*
 * Assembles the info popup: a shared frame, two rows and a caption whose texts start empty, and a
 * data binder that fills them from the popup component. The labels are created first because the
 * binder's targets refer to them. Buttons are wired after that, and PopupFrame::Finish comes last,
 * when the contents are complete.
 */
#include "game/scenes/popups/GameInfoPopupTemplate.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/binding/DataBinder.h"
#include "game/popups/GameInfoPopup.h"
#include "game/scenes/popups/PopupFrame.h"

namespace {

using engine::MakeRect;
using engine::TextRole;
namespace kit = engine::kit;

// The value at the right end of a row, bold as numbers are, at the body's
// size so that a version and its mode stay on one line.
engine::Text* AddRowValue(engine::RectTransform* row) {
  // Starts at 35 percent of the row to leave room for the title. The shift of -20 with a width cut
  // by 40 leaves 40 units free at the right, given a centred pivot.
  engine::Text* value =
      kit::AddLabel(MakeRect("Value", row, {0.35f, 0}, {1, 1}, {-20, 0}, {-40, 0}), "", TextRole::Body);
  value->font = engine::FontFace::Bold;
  value->alignment = engine::TextAnchor::MiddleRight;
  return value;
}

// Links one property of the provider, found by its name, to the label's text. The name is a plain
// string, so renaming the property breaks the link without a compile error.
DataBinder::BindingTarget Writes(const char* property, engine::Text* label, const char* format) {
  DataBinder::BindingTarget target;
  target.paths = {property};
  target.target = DataBinder::Member(BindingRegistry::Reference(label), "text");
  target.converter.type = DataConverter::Type::String;
  target.converter.format = format;
  return target;
}

}  // namespace

GameInfoPopup* BuildGameInfoPopup(engine::Transform* container) {
  engine::BuildScope scope;
  const PopupFrame::Frame frame = PopupFrame::Build("GameInfoPopup", container, {880, 1060}, "Info/Title");
  auto* popup = frame.root->gameObject()->AddComponent<GameInfoPopup>();
  popup->dismissByBackey = true;

  engine::Text* version = AddRowValue(PopupFrame::AddRow(frame.panel, "Version", 230, "Info/Version"));
  engine::Text* played = AddRowValue(PopupFrame::AddRow(frame.panel, "TimePlayed", 40, "Info/TimePlayed"));
  engine::Text* year = kit::AddLabel(engine::Centred("Year", frame.panel, {0, -100}, {700, 70}), "", TextRole::Caption);

  auto* binder = frame.root->gameObject()->AddComponent<DataBinder>();
  binder->description = "game info";
  binder->provider = popup;
  binder->targets = {Writes("Version", version, "{0}"), Writes("TimePlayed", played, "{0}"),
                     Writes("Year", year, "\xC2\xA9 {0:0}")};  // U+00A9; a year shows no grouping

  // Opens the ad popup through the popup's own method; unlike OK and the cross, it is not wired to
  // close this one.
  PopupFrame::AddButton(frame.panel, "AdsDebug", {0, -230}, {520, 110}, "Info/AdsDebug", kit::ButtonStyle::Quiet)
      .button->onClick.Add(popup, &GameInfoPopup::ShowMediationPopup);
  PopupFrame::ClosesPopup(PopupFrame::AddButton(frame.panel, "Ok", {0, -410}, {520, 150}, "Common/Ok"), popup);
  PopupFrame::AddCloseCross(frame, popup);
  PopupFrame::Finish(frame, popup);
  return popup;
}
