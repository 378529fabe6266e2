/*
 * Holds the component's out-of-line members; transform() is null while it has no object.
 */
#include "engine/core/Component.h"

#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

}  // namespace engine
