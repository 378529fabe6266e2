#pragma once
// ListenerRef<I>: a listener held through an interface. When the listener is
// also an engine object, the handle reads null once that object has been
// destroyed, so a popup never calls back into a container that is gone.

#include <memory>

#include "engine/core/Object.h"

namespace Vantle {

template <class I>
class ListenerRef {
 public:
  ListenerRef() = default;
  explicit ListenerRef(I* listener) { Set(listener); }

  void Set(I* listener) {
    listener_ = listener;
    const auto* object = dynamic_cast<const engine::Object*>(listener);
    life_ = object ? object->lifeline() : nullptr;
  }
  void Clear() { Set(nullptr); }

  I* get() const { return listener_ && (!life_ || life_->alive) ? listener_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  I* listener_ = nullptr;
  std::shared_ptr<engine::Lifeline> life_;
};

}  // namespace Vantle
