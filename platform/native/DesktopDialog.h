#pragma once
// The in-game alert of the desktop stand-in for the native plugin: a dimmed
// screen with a panel holding a title, a message and up to three buttons
// (ok 0, cancel 1, more 2; a button without text is left out), drawn over
// every other canvas and kept across scene loads. A press hides it at once;
// the answer goes out on the next frame, as a phone's alert answers after
// the frame that showed the press, and the dialog then destroys itself.

#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace platform {

class DesktopDialog final : public engine::Behaviour {
 public:
  static constexpr int kButtonCount = 3;
  static constexpr int kSortingOrder = 32000;

  struct Texts {
    std::string title;
    std::string message;
    std::array<std::string, kButtonCount> buttons;  // ok, cancel, more
  };
  using Answer = std::function<void(int button)>;

  // Builds and shows a dialog; it needs a current engine.
  static DesktopDialog* Open(const Texts& texts, Answer answer);

  const Texts& texts() const { return texts_; }
  bool HasButton(int button) const;
  // The button's object, for input tests; null when the dialog has none.
  engine::GameObject* ButtonObject(int button) const;
  bool answered() const { return answered_; }

  // What a click on the button does. Presses after the first are ignored.
  void Press(int button);

 private:
  void Build();

  Texts texts_;
  Answer answer_;
  bool answered_ = false;
  int pressed_ = -1;
  engine::Ref<engine::GameObject> panel_;
  std::array<engine::Ref<engine::GameObject>, kButtonCount> buttonObjects_{};
};

}  // namespace platform
