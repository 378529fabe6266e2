/*
 * Frames a target rectangle with four blockers, one on each side, leaving the target itself
 * uncovered. Reset finds or builds the blockers under blockerRoot, Show and Hide switch that root,
 * and UpdateForcerArea lines the blockers up with the target's corners. With autoUpdate set,
 * Update repeats this while the root is on, so the frame follows a moving target.
 */
#include "framework/uikit/UIForcer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilders.h"

namespace TarsinExtra {
namespace {

// The named child of parent with a rect transform, made when missing. A
// child of that name with a plain transform cannot become a rectangle
// here, so it is reported and left alone.
engine::RectTransform* ChildRect(engine::Transform* parent, const std::string& name) {
  engine::Transform* found = parent->Find(name);
  if (found) {
    auto* rect = dynamic_cast<engine::RectTransform*>(found);
    if (!rect) engine::Debug::LogWarning("UIForcer: child \"" + name + "\" has no rect transform");
    return rect;
  }
  return engine::NewRect(name, parent);
}

void Stretch(engine::RectTransform* rect, engine::Vector2 pivot) {
  rect->SetPivot(pivot);
  engine::Stretch(rect);
}

}  // namespace

void UIForcer::Reset() {
  // Children are looked up by name first, so a repeated Reset reuses them instead of adding more.
  engine::RectTransform* root = ChildRect(transform(), "blockerRoot");
  blockerRoot = root;
  if (!root) return;
  Stretch(root, {0.5f, 0.5f});
  struct Edge {
    engine::Ref<engine::RectTransform>* field;
    const char* name;
    engine::Vector2 pivot;
  };
  // Each pivot lies on the edge that faces the target: the top blocker's is at its bottom edge,
  // the left one's at its right edge. Placing the pivot on the target's side therefore makes the
  // blocker extend away from it.
  const Edge edges[] = {{&blockerTop, "top", {0.5f, 0}},
                        {&blockerLeft, "left", {1, 0.5f}},
                        {&blockerRight, "right", {0, 0.5f}},
                        {&blockerBottom, "bottom", {0.5f, 1}}};
  for (const Edge& edge : edges) {
    engine::RectTransform* rect = ChildRect(root, edge.name);
    *edge.field = rect;
    if (rect) Stretch(rect, edge.pivot);
  }
}

void UIForcer::Show(engine::RectTransform* target) {
  // With a null target the root is still switched on, and the blockers stay where they last were.
  currentTarget = target;
  if (engine::RectTransform* root = blockerRoot.get()) root->gameObject()->SetActive(true);
  UpdateForcerArea();
}

void UIForcer::Hide() {
  currentTarget = nullptr;
  if (engine::RectTransform* root = blockerRoot.get()) root->gameObject()->SetActive(false);
}

bool UIForcer::IsActive() const {
  engine::RectTransform* root = blockerRoot.get();
  return root && root->gameObject()->activeSelf();
}

void UIForcer::Update() {
  if (autoUpdate && IsActive()) UpdateForcerArea();
}

void UIForcer::UpdateForcerArea() {
  engine::RectTransform* target = currentTarget.get();
  if (!target) return;
  // Corner 0 is the bottom left and corner 2 the top right; these two give all four sides.
  const auto corners = target->GetWorldCorners();
  const engine::Vector3 bottomLeft = transform()->InverseTransformPoint(corners[0]);
  const engine::Vector3 topRight = transform()->InverseTransformPoint(corners[2]);
  // Moves a blocker along one axis only and keeps its other coordinates. For a target from (-50,
  // -20) to (50, 30), top goes to y 30, bottom to y -20, left to x -50 and right to x 50.
  auto place = [](engine::Ref<engine::RectTransform>& blocker, int axis, float value) {
    engine::RectTransform* rect = blocker.get();
    if (!rect) return;
    engine::Vector3 p = rect->localPosition();
    (axis == 0 ? p.x : p.y) = value;
    rect->SetLocalPosition(p);
  };
  place(blockerTop, 1, topRight.y);
  place(blockerBottom, 1, bottomLeft.y);
  place(blockerLeft, 0, bottomLeft.x);
  place(blockerRight, 0, topRight.x);
}

}  // namespace TarsinExtra
