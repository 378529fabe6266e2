/*
 * Gives operand-list declarations a fallback Create that logs the class name and yields null
 * unless a kind overrides it.
 */
#include "framework/parameters/ParameterAttributes.h"

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

namespace Vantle {

std::shared_ptr<IParameter> OperandListAttribute::Create() const {
  engine::Debug::LogError(TarsinExtra::TextFormat::Format("Attribute {0} is not supported", ClassName()));
  return nullptr;
}

}  // namespace Vantle
