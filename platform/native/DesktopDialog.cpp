/*
 * Builds a modal alert out of engine UI objects and reports one pressed button through a callback.
 * Open creates the canvas and lays out the panel; a click travels from the button's handler to
 * Press, which hides the panel and starts a routine. That routine delivers the answer a frame
 * later and destroys the dialog's object.
 */
#include "platform/native/DesktopDialog.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

namespace platform {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Forwards a click on one button to its dialog.
class DesktopDialogButton final : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  DesktopDialogButton(DesktopDialog* dialog, int button) : dialog_(dialog), button_(button) {}
  void OnPointerClick(const engine::PointerEventData& /*eventData*/) override {
    // The reference is looked up at click time, so a click after the dialog is gone does nothing.
    if (DesktopDialog* dialog = dialog_.get()) dialog->Press(button_);
  }

 private:
  engine::Ref<DesktopDialog> dialog_;
  int button_;
};

using engine::NewRect;
using engine::Place;
using engine::Stretch;

engine::Text* AddText(RectTransform* rect, const std::string& text, int size, engine::FontFace face) {
  engine::Text* label = engine::AddLabel(rect, text, size, Color(0.1f, 0.1f, 0.1f, 1), face);
  // Titles and messages come from the caller, so markup characters in them are shown as plain
  // text.
  label->supportRichText = false;
  return label;
}

}  // namespace

DesktopDialog* DesktopDialog::Open(const Texts& texts, Answer answer) {
  engine::BuildScope scope;
  engine::Canvas* canvas = engine::NewOverlayCanvas("NativeAlertDialog", kSortingOrder);
  auto* dialog = canvas->gameObject()->AddComponent<DesktopDialog>();
  // The texts must be in place before Build, which reads them to decide which buttons exist.
  dialog->texts_ = texts;
  dialog->answer_ = std::move(answer);
  dialog->Build();
  canvas->UpdateRootTransform();
  return dialog;
}

void DesktopDialog::Build() {
  RectTransform* shade = Stretch(NewRect("Shade", transform()));
  panel_ = shade->gameObject();
  // The shade takes every hit, so nothing behind the alert can be pressed.
  shade->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.6f);

  RectTransform* box = Place(NewRect("Panel", shade), {0.5f, 0.5f}, {0, 0}, {900, 620});
  box->gameObject()->AddComponent<engine::Image>()->color = Color(0.96f, 0.95f, 0.92f, 1);
  AddText(Place(NewRect("Title", box), {0.5f, 1}, {0, -80}, {820, 100}), texts_.title, 56, engine::FontFace::Bold);
  AddText(Place(NewRect("Message", box), {0.5f, 0.5f}, {0, 40}, {820, 220}), texts_.message, 40,
          engine::FontFace::Regular);

  int shown = 0;
  for (int i = 0; i < kButtonCount; ++i) shown += HasButton(i) ? 1 : 0;
  // The row is 820 units wide and shared equally: two buttons get 410 each, three about 273. The
  // fallback to 1 avoids a division by zero when no button has text.
  const float width = 820.0f / static_cast<float>(shown > 0 ? shown : 1);
  int slot = 0;
  for (int i = 0; i < kButtonCount; ++i) {
    if (!HasButton(i)) continue;
    // Centre of the slot, measured from the panel's middle. With two buttons the centres are -410
    // + 410 * 0.5 = -205 and -410 + 410 * 1.5 = 205; each button is drawn 380 wide, leaving a gap
    // of 30.
    const float x = -410.0f + width * (static_cast<float>(slot) + 0.5f);
    RectTransform* button = Place(NewRect("Button" + std::to_string(i), box), {0.5f, 0}, {x, 90}, {width - 30, 110});
    button->gameObject()->AddComponent<engine::Image>()->color =
        i == 0 ? Color(0.32f, 0.62f, 0.35f, 1) : Color(0.78f, 0.76f, 0.72f, 1);
    // The handler gets the button's own number, not its slot: with cancel left out, "more" sits
    // second but still answers 2.
    button->gameObject()->AddComponent<DesktopDialogButton>(this, i);
    AddText(Stretch(NewRect("Label", button)), texts_.buttons[static_cast<std::size_t>(i)], 44,
            engine::FontFace::Bold);
    buttonObjects_[static_cast<std::size_t>(i)] = button->gameObject();
    ++slot;
  }
}

bool DesktopDialog::HasButton(int button) const {
  // The range test comes first because the index is used on the array right after it.
  return button >= 0 && button < kButtonCount && !texts_.buttons[static_cast<std::size_t>(button)].empty();
}

GameObject* DesktopDialog::ButtonObject(int button) const {
  return HasButton(button) ? buttonObjects_[static_cast<std::size_t>(button)].get() : nullptr;
}

void DesktopDialog::Press(int button) {
  // The flag is set before anything else happens, so a second click cannot start a second routine.
  if (answered_ || !HasButton(button)) return;
  answered_ = true;
  pressed_ = button;
  // Only the panel is hidden; the dialog's own object has to stay to run the routine below.
  if (GameObject* panel = panel_.get()) panel->SetActive(false);
  bool waited = false;
  // The routine is called repeatedly and keeps its own copy of waited between calls: the first
  // call asks for the next frame, the second answers and finishes.
  StartRoutine([this, waited]() mutable {
    if (!waited) {
      waited = true;
      return engine::WaitInstruction::NextFrame();
    }
    // The answer goes out before the destruction is requested, while the members it reads are
    // still there.
    if (answer_) answer_(pressed_);
    engine::Destroy(gameObject());
    return engine::WaitInstruction::Finish();
  });
}

}  // namespace platform
