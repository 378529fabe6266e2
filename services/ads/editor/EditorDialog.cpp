/*
 * Builds an alert out of UI objects and runs it. Create makes the hierarchy once and keeps
 * references to its parts, and Start hides it. Show fills in the texts and reveals it, and a press
 * ends in OnClicked, which sends the answer as a native message and hides it again. The caller of
 * Show gets no result directly; the answer travels only by that message.
 */
#include "services/ads/editor/EditorDialog.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "platform/native/NativePlugin.h"
#include "services/ads/editor/EditorFullScreenAd.h"

namespace {

using engine::RectTransform;

engine::Text* AddText(RectTransform* rect, int size) {
  return engine::AddLabel(rect, "", size, engine::Color(0.1f, 0.1f, 0.1f, 1), engine::FontFace::Regular);
}

// Relies on the layout made in Create, where each label sits directly under its button. Gives null
// when the label is gone or has no parent.
engine::GameObject* ButtonOf(const engine::Ref<engine::Text>& text) {
  engine::Text* label = text.get();
  engine::Transform* parent = label ? label->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

}  // namespace

EditorDialog* EditorDialog::Create(engine::Transform* parent) {
  engine::BuildScope scope;
  RectTransform* root = engine::Filling("Dialog", parent);
  auto* editorDialog = root->gameObject()->AddComponent<EditorDialog>();

  RectTransform* shade = engine::Filling("Shade", root);
  engine::Image* blocker = engine::AddImage(shade, engine::Color(0, 0, 0, 0.6f));
  RectTransform* panel = engine::Centred("Panel", shade, {0, 0}, {900, 620});
  engine::AddImage(panel, engine::Color(0.96f, 0.95f, 0.92f, 1));
  // The dialog reference is the shade, not the inner panel, so switching it off removes the panel
  // and the hit blocker together. Hiding the panel alone would leave the screen blocked.
  editorDialog->dialog = shade->gameObject();
  editorDialog->image = blocker;
  editorDialog->title = AddText(engine::MakeRect("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -80}, {820, 100}), 56);
  editorDialog->message = AddText(engine::Centred("Message", panel, {0, 40}, {820, 220}), 40);

  // The buttons hold a Ref instead of a bare pointer, so a press after the component is destroyed
  // does nothing.
  engine::Ref<EditorDialog> self(editorDialog);
  // The order must match OkButton, CancelButton and MoreButton, because the loop index is the
  // number sent as the answer. It also sets the place: the x offsets are -270, 0 and 270.
  engine::Ref<engine::Text>* labels[] = {&editorDialog->ok, &editorDialog->cancel, &editorDialog->more};
  for (int i = 0; i < 3; ++i) {
    RectTransform* button = engine::MakeRect("Button" + std::to_string(i), panel, {0.5f, 0}, {0.5f, 0},
                                             {-270.0f + 270.0f * static_cast<float>(i), 90}, {250, 110});
    engine::AddImage(button, engine::Color(0.78f, 0.76f, 0.72f, 1));
    button->gameObject()->AddComponent<EditorAdButton>([self, i]() {
      if (EditorDialog* shown = self.get()) shown->OnClicked(i);
    });
    *labels[i] = AddText(engine::Filling("Label", button), 44);
  }
  return editorDialog;
}

// Only the shade is switched off; the component's own object stays active.
void EditorDialog::Start() {
  if (engine::GameObject* panel = dialog.get()) panel->SetActive(false);
}

// Each call rewrites all five texts and sets the optional buttons on or off, so nothing remains
// from an earlier alert. The ok button is never hidden here, even with an empty text, which leaves
// a way to close the dialog.
void EditorDialog::Show(std::string_view titleText, std::string_view messageText, std::string_view okText,
                        std::string_view cancelText, std::string_view moreText) {
  const std::pair<const engine::Ref<engine::Text>*, std::string_view> texts[] = {
      {&title, titleText}, {&message, messageText}, {&ok, okText}, {&cancel, cancelText}, {&more, moreText}};
  for (const auto& [text, value] : texts)
    if (engine::Text* label = text->get()) label->text = std::string(value);
  if (engine::GameObject* panel = dialog.get()) panel->SetActive(true);
  if (engine::GameObject* button = ButtonOf(cancel)) button->SetActive(!cancelText.empty());
  if (engine::GameObject* button = ButtonOf(more)) button->SetActive(!moreText.empty());
}

// Reads the shade's own switch; an inactive parent does not change the answer.
bool EditorDialog::IsOpen() const {
  engine::GameObject* panel = dialog.get();
  return panel && panel->activeSelf();
}

// A press on cancel, for example, sends "dialog:1". The objects are kept for the next Show.
void EditorDialog::OnClicked(int button) {
  // The native plugin answers with the button's number, and the bootstrap
  // reads a number: the button's text would never be understood.
  platform::NativePlugin::Current().SendNativeMessage(
      {"Bootstrap", "OnNativeMessage", "dialog:" + std::to_string(button)});
  if (engine::GameObject* panel = dialog.get()) panel->SetActive(false);
}
