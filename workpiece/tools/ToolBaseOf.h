#pragma once
// ToolBaseOf<T>: a tool that shows, as its visible model, a copy of the model
// of the tool selected in the catalogue for T's kind, and swaps the copy
// whenever that selection changes. The copy sits under the model parent (the
// tool's own transform unless another is assigned) with an identity local
// pose.

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/utils/ObjectExtensionsUtils.h"
#include "foundation/utils/ObjectUtils.h"
#include "workpiece/ToolResources.h"
#include "workpiece/tools/ToolBase.h"

template <class T>
class ToolBaseOf : public ToolBase {
 public:
  static constexpr const char* NullModelError = "ModelTool to replace is null";

  engine::Ref<engine::Transform> assignedModelToolParent;

  engine::Transform* modelParent() const {
    return assignedModelToolParent ? assignedModelToolParent.get() : transform();
  }

  // The shown model copy; when none is cached, the first T among the
  // descendants of the model parent (one the template placed there).
  T* model() {
    if (!model_) model_ = FindModelInParent();
    return model_.get();
  }

  // The catalogue's selection for T's kind, looked up on first use; the tool
  // follows its changes until it is destroyed. Null while there is no
  // catalogue.
  ScriptToolSelection* currentScriptTool() {
    if (selection_) return selection_;
    ToolResources* catalogue = ToolResources::TryInstance();
    if (!catalogue) return nullptr;
    selection_ = catalogue->template GetCurrentScriptTool<T>();
    if (selection_) {
      selection_->OnValueChanged.Remove(UpdateHandler());
      selection_->OnValueChanged.Add(UpdateHandler());
    }
    return selection_;
  }

  void OnStart() override {
    ToolBase::OnStart();
    UpdateModelTool();
  }

  // Shows the selected tool's model, when a tool is selected; a model of
  // another kind counts as none.
  void UpdateModelTool() {
    ScriptToolSelection* selection = currentScriptTool();
    if (!selection || !selection->value()) return;
    ReplaceModelTool(selection->value()->modelTool.template As<T>());
  }

  // Replaces the shown model by a copy of mt; with no template the error is
  // logged and the old model stays.
  void ReplaceModelTool(const TarsinExtra::ObjectTemplate<T>& mt) {
    if (!mt) {
      engine::Debug::LogError(NullModelError, this);
      return;
    }
    if (T* old = model()) engine::DestroyImmediate(old->gameObject());
    T* copy = TarsinExtra::ObjectUtils::InstantiatePrefab(mt, modelParent());
    model_ = copy;
    if (!copy) {
      engine::Debug::LogError("ModelTool template made no model", this);
      return;
    }
    TarsinExtra::ObjectExtensions::ResetToIdentity(copy->transform());
    OnModelToolReplaced();
  }

  // Runs after every replacement; the kinds that dress their model override it.
  virtual void OnModelToolReplaced() {}

  void OnDestroy() override {
    if (selection_) selection_->OnValueChanged.Remove(UpdateHandler());
    selection_ = nullptr;
  }

 protected:
  ToolBaseOf() = default;

 private:
  engine::Event<>::Handler UpdateHandler() { return engine::Event<>::Handler(this, &ToolBaseOf::UpdateModelTool); }

  T* FindModelInParent() const {
    engine::Transform* parent = modelParent();
    for (int i = 0; i < parent->childCount(); ++i)
      if (T* found = parent->GetChild(i)->gameObject()->template GetComponentInChildren<T>(true)) return found;
    return nullptr;
  }

  engine::Ref<T> model_;
  ScriptToolSelection* selection_ = nullptr;
};
