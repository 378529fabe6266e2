/*
 * Supplies the liveness test that handler lookup applies to each candidate and that Execute
 * repeats just before calling a handler.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/Behaviour.h"

namespace engine {

bool ExecuteEvents::IsLive(const Component* component) {
  if (!component || component->destroying() || !component->gameObject()) return false;
  if (!component->gameObject()->activeInHierarchy()) return false;
  const auto* behaviour = ComponentCast<Behaviour>(component);
  return !behaviour || behaviour->enabled();
}

}  // namespace engine
