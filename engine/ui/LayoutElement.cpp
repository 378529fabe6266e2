/*
 * Answers layout questions about one rectangle by scanning the components of its object. The size
 * queries pick a getter for the axis and pass it to LayoutProperty, which settles priority and
 * ties in a single pass. IsLive filters the components in that scan and in the ignore check.
 * Nothing is cached here, so an answer reflects what the elements report at the moment of the
 * call.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// The value of the highest-priority live element that gives one (>= 0),
// the largest among equals; `fallback` when none does.
float LayoutProperty(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& read,
                     float fallback) {
  if (!rect || !rect->gameObject()) return fallback;
  float best = fallback;
  int bestPriority = std::numeric_limits<int>::min();
  for (const auto& component : rect->gameObject()->components()) {
    const auto* element = ComponentCast<ILayoutElement>(component.get());
    if (!element || !LayoutUtility::IsLive(component.get())) continue;
    const float value = read(*element);
    // Skipped before priority is looked at, so an element of priority 1 that gives -1 does not
    // hide one of priority 0 that gives 40; the result is 40.
    if (value < 0) continue;
    const int priority = element->layoutPriority();
    if (priority > bestPriority) {
      // A higher priority replaces the value even when its own is smaller: 30 at priority 1 beats
      // 50 at priority 0.
      best = value;
      bestPriority = priority;
    } else if (priority == bestPriority && value > best) {
      best = value;
    }
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  const float preferred = axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                    : LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  // The two sizes may come from different elements, so they can disagree: minimum 80 with
  // preferred 50 gives 80.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IsLive(const Component* component) {
  if (!component || component->destroying() || !component->gameObject()) return false;
  if (!component->gameObject()->activeInHierarchy()) return false;
  const auto* behaviour = ComponentCast<Behaviour>(component);
  return !behaviour || behaviour->enabled();
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
  if (!rect || !rect->gameObject()) return true;
  for (const auto& component : rect->gameObject()->components()) {
    const auto* ignorer = ComponentCast<ILayoutIgnorer>(component.get());
    // One live ignorer that says yes is enough; layoutPriority plays no part here.
    if (ignorer && IsLive(component.get()) && ignorer->ignoreLayout()) return true;
  }
  return false;
}

}  // namespace engine
