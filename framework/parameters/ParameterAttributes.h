#pragma once
// Declarations of a parameter set's parameters, in the order the set lists
// them. Each kind creates its parameter (Create); evaluators, bridges and
// clamps are then wired by the names their declaration gives
// (BaseParameters). Values are written as floats and kept masked.

#include <memory>
#include <string>
#include <vector>

#include "framework/parameters/BridgeParameter.h"
#include "framework/parameters/Evaluator.h"
#include "framework/parameters/Parameter.h"
#include "framework/parameters/TwoParamsEvaluator.h"

namespace Vantle {

class ParameterDeclaration {
 public:
  explicit ParameterDeclaration(std::string name) : name(std::move(name)) {}
  virtual ~ParameterDeclaration() = default;
  // The parameter, not yet wired; null when this kind cannot make one.
  virtual std::shared_ptr<IParameter> Create() const = 0;
  virtual std::string ClassName() const = 0;

  std::string name;
};

class ParameterAttribute : public ParameterDeclaration {
 public:
  ParameterAttribute(std::string name, float value) : ParameterDeclaration(std::move(name)), value(value) {}
  std::shared_ptr<IParameter> Create() const override { return std::make_shared<Parameter>(name, value); }
  std::string ClassName() const override { return "ParameterAttribute"; }
  SecuredDouble value;
};

class ConstantParameterAttribute : public ParameterAttribute {
 public:
  using ParameterAttribute::ParameterAttribute;
  std::shared_ptr<IParameter> Create() const override { return std::make_shared<ConstantParameter>(name, value); }
  std::string ClassName() const override { return "ConstantParameterAttribute"; }
};

class BoundParameterAttribute : public ParameterDeclaration {
 public:
  BoundParameterAttribute(std::string name, float min, float max)
      : ParameterDeclaration(std::move(name)), min(min), max(max) {}
  std::shared_ptr<IParameter> Create() const override { return std::make_shared<BoundParameter>(name, min, max); }
  std::string ClassName() const override { return "BoundParameterAttribute"; }
  SecuredDouble min;
  SecuredDouble max;
};

class BridgeParameterAttribute : public ParameterDeclaration {
 public:
  BridgeParameterAttribute(std::string name, std::string source)
      : ParameterDeclaration(std::move(name)), source(std::move(source)) {}
  std::shared_ptr<IParameter> Create() const override { return std::make_shared<BridgeParameter>(name); }
  std::string ClassName() const override { return "BridgeParameterAttribute"; }
  std::string source;
};

class ClampedParameterAttribute : public BridgeParameterAttribute {
 public:
  ClampedParameterAttribute(std::string name, std::string source, float min, float max)
      : BridgeParameterAttribute(std::move(name), std::move(source)), min(min), max(max) {}
  std::shared_ptr<IParameter> Create() const override { return std::make_shared<ClampedParameter>(name, min, max); }
  std::string ClassName() const override { return "ClampedParameterAttribute"; }
  SecuredDouble min;
  SecuredDouble max;
};

// An evaluator over a list of operands named in order. The list kinds are
// Sum, Product and OneSum; any other logs "Attribute {0} is not supported".
class OperandListAttribute : public ParameterDeclaration {
 public:
  OperandListAttribute(std::string name, std::vector<std::string> operands)
      : ParameterDeclaration(std::move(name)), operands(std::move(operands)) {}
  std::shared_ptr<IParameter> Create() const override;
  std::string ClassName() const override { return "OperandListAttribute"; }
  std::vector<std::string> operands;
};

class SumAttribute : public OperandListAttribute {
 public:
  using OperandListAttribute::OperandListAttribute;
  std::shared_ptr<IParameter> Create() const override { return std::make_shared<SumEvaluator>(name); }
  std::string ClassName() const override { return "SumAttribute"; }
};

class ProductAttribute : public OperandListAttribute {
 public:
  using OperandListAttribute::OperandListAttribute;
  std::shared_ptr<IParameter> Create() const override { return std::make_shared<ProductEvaluator>(name); }
  std::string ClassName() const override { return "ProductAttribute"; }
};

class OneSumAttribute : public OperandListAttribute {
 public:
  OneSumAttribute(std::string name, std::vector<std::string> operands, float value = 1)
      : OperandListAttribute(std::move(name), std::move(operands)), value(value) {}
  std::shared_ptr<IParameter> Create() const override { return std::make_shared<OneSumEvaluator>(name, value); }
  std::string ClassName() const override { return "OneSumAttribute"; }
  SecuredDouble value;
};

// A two-operand evaluator; it starts with constant operands 0 and 0 (power
// 1 and 1) until A and B are wired.
class TwoParamsAttribute : public ParameterDeclaration {
 public:
  TwoParamsAttribute(std::string name, std::string a, std::string b)
      : ParameterDeclaration(std::move(name)), A(std::move(a)), B(std::move(b)) {}
  std::string A;
  std::string B;
};

template <class Evaluator_, const char* kClassName, int kStart>
class TwoParamsAttributeOf : public TwoParamsAttribute {
 public:
  using TwoParamsAttribute::TwoParamsAttribute;
  std::shared_ptr<IParameter> Create() const override {
    return std::make_shared<Evaluator_>(name, static_cast<double>(kStart), static_cast<double>(kStart));
  }
  std::string ClassName() const override { return kClassName; }
};

inline constexpr char kMinAttribute[] = "MinAttribute";
inline constexpr char kMaxAttribute[] = "MaxAttribute";
inline constexpr char kDivAttribute[] = "DivAttribute";
inline constexpr char kSubtractAttribute[] = "SubtractAttribute";
inline constexpr char kPowAttribute[] = "PowAttribute";

using MinAttribute = TwoParamsAttributeOf<MinEvaluator, kMinAttribute, 0>;
using MaxAttribute = TwoParamsAttributeOf<MaxEvaluator, kMaxAttribute, 0>;
using DivAttribute = TwoParamsAttributeOf<DivEvaluator, kDivAttribute, 0>;
using SubtractAttribute = TwoParamsAttributeOf<SubtractEvaluator, kSubtractAttribute, 0>;
using PowAttribute = TwoParamsAttributeOf<PowEvaluator, kPowAttribute, 1>;

// On a parameter set's property: it receives the parameter of that name.
struct AutoBindAttribute {
  std::string name;
};

// Documentation marks, read by tools only.
struct DocAttribute {
  std::string name;
};
struct NoDoc {};
struct GuidAttribute {
  std::string guid;
};
struct ParameterNameAttribute {};

}  // namespace Vantle
