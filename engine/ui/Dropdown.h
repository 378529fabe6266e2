#pragma once
// Dropdown: a caption showing the chosen option; a click opens a list of
// every option below the dropdown, drawn above everything else, and a
// click on an option chooses it and closes the list. A click anywhere
// else closes it too. Changing the value raises onValueChanged (except
// through SetValueWithoutNotify). A dropdown that is not interactable, or
// under a non-interactable CanvasGroup, does not open.
//
// The list is built fresh on each opening from the option texts with the
// item style below, and thrown away (at the end of the frame) on closing.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Font.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Text;

class Dropdown : public Behaviour, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    Ref<Sprite> image;
  };

  std::vector<OptionData> options;
  Ref<Text> captionText;
  bool interactable = true;
  Event<int> onValueChanged;

  // The list's look, in canvas units.
  float itemHeight = 90;
  int itemFontSize = 36;
  FontFace itemFont = FontFace::Regular;
  Color itemColor{1, 1, 1, 1};
  Color itemTextColor{0.25f, 0.16f, 0.1f, 1};
  Color selectedItemColor{1, 0.93f, 0.8f, 1};

  int value() const { return value_; }
  // Clamped to the options; raises onValueChanged when it changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool expanded() const { return static_cast<bool>(list_); }

  void OnPointerClick(const PointerEventData& eventData) override;
  void Start() override { RefreshShownValue(); }
  void OnDisable() override { Hide(); }

  // Called by the list's items.
  void OnItemChosen(int index);

 private:
  int Clamp(int value) const;

  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

// One row of an open list.
class DropdownItem : public Behaviour, public IPointerClickHandler {
 public:
  DropdownItem(Dropdown* owner, int index) : owner_(owner), index_(index) {}
  void OnPointerClick(const PointerEventData&) override;
  int index() const { return index_; }

 private:
  Ref<Dropdown> owner_;
  int index_;
};

// The invisible full-screen layer under an open list that closes it.
class DropdownBlocker : public Behaviour, public IPointerClickHandler {
 public:
  explicit DropdownBlocker(Dropdown* owner) : owner_(owner) {}
  void OnPointerClick(const PointerEventData&) override;

 private:
  Ref<Dropdown> owner_;
};

}  // namespace engine
