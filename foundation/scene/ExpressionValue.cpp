/*
 * Evaluates an expression with a parser built afresh for each call, so no state carries over.
 * muParser's exception type does not derive from std::exception, hence the two handlers.
 */
#include "foundation/scene/ExpressionValue.h"

#include <exception>

#include <muParser.h>

namespace TarsinExtra {

float ExpressionValue::GetValue(std::string_view expression, float x) {
  if (expression.empty()) return 0;
  try {
    mu::Parser parser;
    double variable = x;
    parser.DefineVar("x", &variable);
    parser.SetExpr(std::string(expression));
    return static_cast<float>(parser.Eval());
  } catch (const mu::Parser::exception_type&) {
    return 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace TarsinExtra
