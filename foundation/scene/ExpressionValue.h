#pragma once
// ExpressionValue: an authored arithmetic expression in the variable x
// ("2*x+1", "x^2", "sqrt(x)"), evaluated with muparser. x is bound as a
// variable, never pasted into the text, so names that contain an x (exp,
// max) and negative values of x both evaluate as written.

#include <string>
#include <string_view>

namespace TarsinExtra {

struct ExpressionValue {
  std::string expression;

  float GetValue(float x) const { return GetValue(expression, x); }
  // 0 for an empty expression and for any evaluation error.
  static float GetValue(std::string_view expression, float x);
};

}  // namespace TarsinExtra
