/*
 * Defines how each kind of parameter answers a write; all of them raise Changed afterwards, even
 * when the stored value stays the same.
 */
#include "framework/parameters/Parameter.h"

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

namespace Vantle {

using TarsinExtra::TextFormat;

std::string AbstractParameter::Description() { return TextFormat::Format("{0} ({1})", Name(), ClassName()); }

void Parameter::SetValue(SecuredDouble newValue) {
  // Stored before the event, so listeners already read the new value.
  value = newValue;
  OnChanged();
}

void ConstantParameter::SetValue(SecuredDouble /*newValue*/) {
  engine::Debug::LogError(TextFormat::Format("Cannot change value of {0}", ClassName()));
  OnChanged();
}

// Reversed bounds collapse to one point: min 5 and max 2 give the range 5 to 5.
BoundParameter::BoundParameter(std::string name, SecuredDouble min, SecuredDouble max)
    : AbstractParameter(std::move(name)), minValue(min), maxValue(SecuredDouble::Max(min, max)) {}

void BoundParameter::SetValue(SecuredDouble newValue) {
  value = SecuredDouble::Clamp(newValue, minValue, maxValue);
  OnChanged();
}

}  // namespace Vantle
