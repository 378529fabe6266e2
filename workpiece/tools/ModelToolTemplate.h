#pragma once
// ModelToolTemplate: the object template of a tool's model with the kind of
// the model it builds, so the model's class is known without building it.
// ModelToolKindOf<T>() is the kind a model class T stands for: the first of
// carve, cut and paint whose model class is T or derives from T, so the
// abstract base stands for carving.

#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "foundation/utils/ObjectUtils.h"
#include "workpiece/tools/ModelToolCarve.h"
#include "workpiece/tools/ModelToolCut.h"
#include "workpiece/tools/ModelToolPaint.h"

template <class T>
constexpr std::optional<ToolKind> ModelToolKindOf() {
  if constexpr (std::is_base_of_v<T, ModelToolCarve>) {
    return ToolKind::Carve;
  } else if constexpr (std::is_base_of_v<T, ModelToolCut>) {
    return ToolKind::Cut;
  } else if constexpr (std::is_base_of_v<T, ModelToolPaint>) {
    return ToolKind::Paint;
  } else {
    return std::nullopt;
  }
}

// Whether a model of this kind is a T.
template <class T>
constexpr bool ModelToolKindIs(ToolKind kind) {
  switch (kind) {
    case ToolKind::Carve: return std::is_base_of_v<T, ModelToolCarve>;
    case ToolKind::Cut: return std::is_base_of_v<T, ModelToolCut>;
    case ToolKind::Paint: return std::is_base_of_v<T, ModelToolPaint>;
  }
  return false;
}

class ModelToolTemplate {
 public:
  ModelToolTemplate() = default;
  ModelToolTemplate(ToolKind kind, TarsinExtra::ObjectTemplate<ModelToolBase> build)
      : kind_(kind), build_(std::move(build)) {}

  bool empty() const { return !build_; }
  explicit operator bool() const { return !empty(); }
  // Meaningful only when not empty.
  ToolKind kind() const { return kind_; }

  // The template as one of Ts: empty when it is empty or its models are not Ts.
  template <class T>
  TarsinExtra::ObjectTemplate<T> As() const {
    if (empty() || !ModelToolKindIs<T>(kind_)) return {};
    return [build = build_](engine::Transform* parent) -> T* {
      ModelToolBase* made = build(parent);
      T* typed = dynamic_cast<T*>(made);
      // A builder that made another class than it declared: drop the copy.
      if (made && !typed) engine::DestroyImmediate(made->gameObject());
      return typed;
    };
  }

 private:
  ToolKind kind_ = ToolKind::Carve;
  TarsinExtra::ObjectTemplate<ModelToolBase> build_;
};
