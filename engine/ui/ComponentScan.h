#pragma once
// Inside the UI module: visits the components of one type on an object
// without building a list, for the per-frame walks (layout, drawing, hit
// tests). Indexing instead of iterators keeps a visit that adds a component
// from invalidating the loop.

#include "engine/core/GameObject.h"

namespace engine::ui::detail {

template <class T, class F>
void ForEachComponent(const GameObject* go, F&& visit) {
  const auto& components = go->components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->destroying()) continue;
    if (auto* t = ComponentCast<T>(c)) visit(t);
  }
}

}  // namespace engine::ui::detail
