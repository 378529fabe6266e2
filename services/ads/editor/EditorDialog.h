#pragma once
// The editor's imitation of the native alert: a panel with a title, a
// message and up to three buttons (ok 0, cancel 1, more 2; cancel and more
// are left out when their text is empty). A press hides the dialog and
// answers as the native plugin does: the message "OnNativeMessage" with
// "dialog:" and the button's number, to "Bootstrap".

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class EditorDialog final : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "EditorDialog";
  static constexpr int OkButton = 0;
  static constexpr int CancelButton = 1;
  static constexpr int MoreButton = 2;

  engine::Ref<engine::GameObject> dialog;  // the panel, hidden while no alert is open
  engine::Ref<engine::Image> image;        // takes the hits around the panel
  // The texts; a button is the parent object of its text.
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Text> ok;
  engine::Ref<engine::Text> cancel;
  engine::Ref<engine::Text> more;

  // Built under parent with its default look.
  static EditorDialog* Create(engine::Transform* parent);

  void Start() override;
  void Show(std::string_view titleText, std::string_view messageText, std::string_view okText,
            std::string_view cancelText, std::string_view moreText);
  void OnClicked(int button);
  bool IsOpen() const;
};
