#pragma once
// ValueLabel<T>: keeps the text on its object showing a value. Each frame,
// after Update, it reads the value and writes format(value) into the text
// only when the value differs from the one shown, so a steady value costs a
// read and a compare (no formatting, no new texture). It also refreshes
// when switched on, so the first frame drawn is already right.
//
// Made by kit::BindLabel (UiKit.h); a text bound to an event instead needs
// no behaviour (the event's handler belongs to the text and dies with it).

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

template <class T>
class ValueLabel final : public Behaviour {
 public:
  std::function<T()> read;
  std::function<std::string(const T&)> format;

  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

  void Refresh() {
    if (!read || !format) return;
    T value = read();
    if (shown_ && *shown_ == value) return;
    if (!text_) text_ = gameObject()->GetComponent<Text>();
    if (!text_) return;
    text_->text = format(value);
    shown_ = std::move(value);
  }

 private:
  std::optional<T> shown_;
  Ref<Text> text_;
};

}  // namespace engine
