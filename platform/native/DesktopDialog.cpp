#include "platform/native/DesktopDialog.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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
    if (DesktopDialog* dialog = dialog_.get()) dialog->Press(button_);
  }

 private:
  engine::Ref<DesktopDialog> dialog_;
  int button_;
};

RectTransform* MakeRect(const std::string& name, engine::Transform* parent) {
  return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

RectTransform* Stretch(RectTransform* rect) {
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  return rect;
}

RectTransform* Place(RectTransform* rect, Vector2 anchor, Vector2 position, Vector2 size) {
  rect->SetAnchors(anchor, anchor);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

engine::Text* AddText(RectTransform* rect, const std::string& text, int size, engine::FontFace face) {
  auto* label = rect->gameObject()->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->font = face;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->supportRichText = false;
  label->color = Color(0.1f, 0.1f, 0.1f, 1);
  label->raycastTarget = false;
  return label;
}

}  // namespace

DesktopDialog* DesktopDialog::Open(const Texts& texts, Answer answer) {
  engine::BuildScope scope;
  GameObject* root = GameObject::CreateWith<RectTransform>("NativeAlertDialog");
  engine::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  root->AddComponent<engine::CanvasScaler>();
  // Without an event system nothing could press the buttons.
  if (!engine::EventSystem::current() && !engine::FindObjectOfType<engine::EventSystem>())
    root->AddComponent<engine::EventSystem>();
  auto* dialog = root->AddComponent<DesktopDialog>();
  dialog->texts_ = texts;
  dialog->answer_ = std::move(answer);
  dialog->Build();
  canvas->UpdateRootTransform();
  return dialog;
}

void DesktopDialog::Build() {
  RectTransform* shade = Stretch(MakeRect("Shade", transform()));
  panel_ = shade->gameObject();
  // The shade takes every hit, so nothing behind the alert can be pressed.
  shade->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.6f);

  RectTransform* box = Place(MakeRect("Panel", shade), {0.5f, 0.5f}, {0, 0}, {900, 620});
  box->gameObject()->AddComponent<engine::Image>()->color = Color(0.96f, 0.95f, 0.92f, 1);
  AddText(Place(MakeRect("Title", box), {0.5f, 1}, {0, -80}, {820, 100}), texts_.title, 56, engine::FontFace::Bold);
  AddText(Place(MakeRect("Message", box), {0.5f, 0.5f}, {0, 40}, {820, 220}), texts_.message, 40,
          engine::FontFace::Regular);

  int shown = 0;
  for (int i = 0; i < kButtonCount; ++i) shown += HasButton(i) ? 1 : 0;
  const float width = 820.0f / static_cast<float>(shown > 0 ? shown : 1);
  int slot = 0;
  for (int i = 0; i < kButtonCount; ++i) {
    if (!HasButton(i)) continue;
    const float x = -410.0f + width * (static_cast<float>(slot) + 0.5f);
    RectTransform* button = Place(MakeRect("Button" + std::to_string(i), box), {0.5f, 0}, {x, 90}, {width - 30, 110});
    button->gameObject()->AddComponent<engine::Image>()->color =
        i == 0 ? Color(0.32f, 0.62f, 0.35f, 1) : Color(0.78f, 0.76f, 0.72f, 1);
    button->gameObject()->AddComponent<DesktopDialogButton>(this, i);
    AddText(Stretch(MakeRect("Label", button)), texts_.buttons[static_cast<std::size_t>(i)], 44,
            engine::FontFace::Bold);
    buttonObjects_[static_cast<std::size_t>(i)] = button->gameObject();
    ++slot;
  }
}

bool DesktopDialog::HasButton(int button) const {
  return button >= 0 && button < kButtonCount && !texts_.buttons[static_cast<std::size_t>(button)].empty();
}

GameObject* DesktopDialog::ButtonObject(int button) const {
  return HasButton(button) ? buttonObjects_[static_cast<std::size_t>(button)].get() : nullptr;
}

void DesktopDialog::Press(int button) {
  if (answered_ || !HasButton(button)) return;
  answered_ = true;
  pressed_ = button;
  if (GameObject* panel = panel_.get()) panel->SetActive(false);
  bool waited = false;
  StartRoutine([this, waited]() mutable {
    if (!waited) {
      waited = true;
      return engine::WaitInstruction::NextFrame();
    }
    if (answer_) answer_(pressed_);
    engine::Destroy(gameObject());
    return engine::WaitInstruction::Finish();
  });
}

}  // namespace platform
