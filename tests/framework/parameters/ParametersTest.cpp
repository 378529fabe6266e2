/*
 * Exercises a small graph of numeric parameters in which plain, constant and bound values feed
 * evaluators, bridges and clamps. A write to a source travels through the graph as Changed events,
 * and the results are fetched afterwards through Value. The tests therefore write at one end,
 * count events at the other with ChangeCounter, and then read. A declared set builds such a graph
 * from names, and a setter carries a parameter's value into a member of an ordinary object.
 * Refused writes, duplicates and missing names show up in the log, which the fixture captures for
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "framework/parameters/BaseParameters.h"
#include "framework/parameters/Evaluator.h"
#include "framework/parameters/Names.h"
#include "framework/parameters/ParameterSetter.h"
#include "framework/parameters/TwoParamsEvaluator.h"

namespace {

using namespace Vantle;

std::shared_ptr<Vantle::Parameter> Plain(const std::string& name, double value) {
  return std::make_shared<Vantle::Parameter>(name, value);
}

// Counts a parameter's Changed events while it lives.
struct ChangeCounter {
  // The handler is kept as a member because the destructor needs the same one to remove it. The
  // counter must not outlive its parameter, whose Changed event it still uses on destruction.
  explicit ChangeCounter(IParameter& parameter)
      : parameter(parameter),
        handler(IParameter::ChangedEvent::Handler::FromCallable([this](IParameter*) { ++count; })) {
    parameter.Changed().Add(handler);
  }
  ~ChangeCounter() { parameter.Changed().Remove(handler); }
  // A copy would carry a handler that still counts into the original, so copying is ruled out.
  ChangeCounter(const ChangeCounter&) = delete;
  ChangeCounter& operator=(const ChangeCounter&) = delete;

  IParameter& parameter;
  IParameter::ChangedEvent::Handler handler;
  int count = 0;
};

class ParametersTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
};

TEST_F(ParametersTest, PlainConstantAndBoundParametersTreatWritesByTheirKind) {
  Vantle::Parameter plain("p", 1.0);
  ConstantParameter constant("c", 2.0);
  BoundParameter bound("b", 5.0, -5.0);
  EXPECT_EQ(bound.minValue.Value(), 5.0);
  EXPECT_EQ(bound.maxValue.Value(), 5.0) << "the larger bound is the maximum";
  BoundParameter unit("u", 0.0, 1.0);

  struct Case {
    IParameter& parameter;
    double write;
    double read;
  };
  // The rows hold references, so the three unit rows write to one object in turn: 7 is cut to 1,
  // -3 is raised to 0 and 0.25 passes unchanged. The constant keeps its 2.
  const std::vector<Case> cases{{plain, 7, 7}, {constant, 7, 2}, {unit, 7, 1}, {unit, -3, 0}, {unit, 0.25, 0.25}};
  for (const Case& c : cases) {
    ChangeCounter changes(c.parameter);
    c.parameter.SetValue(c.write);
    EXPECT_EQ(c.parameter.Value().Value(), c.read) << c.parameter.Description();
    EXPECT_EQ(changes.count, 1) << "every write reports a change, even a refused one";
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot change value of ConstantParameter"));
  EXPECT_EQ(plain.Description(), "p (Parameter)");
}

TEST_F(ParametersTest, SumRecomputesOnlyAfterAnOperandChanged) {
  auto a = Plain("a", 2);
  auto b = Plain("b", 3);
  SumEvaluator sum("total");
  sum.AddParameter(a);
  sum.AddParameter(b);
  // Created after the operands were added, so that only later changes count.
  ChangeCounter changes(sum);
  EXPECT_EQ(sum.Value().Value(), 5);
  // Reading the value is what clears the dirty flag.
  EXPECT_FALSE(sum.dirty());

  a->SetValue(10);
  // The write only marks the sum and raises its event; the new total, 10 + 3 = 13, is worked out
  // at the next read.
  EXPECT_TRUE(sum.dirty());
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(sum.Value().Value(), 13);
  EXPECT_EQ(sum.LongDescription(), "SUM(a (Parameter),b (Parameter))");
}

TEST_F(ParametersTest, EvaluatorsCombineTheirOperands) {
  auto two = Plain("two", 2);
  auto three = Plain("three", 3);
  ProductEvaluator product("product");
  product.AddParameter(two);
  product.AddParameter(three);
  OneSumEvaluator oneSum("oneSum");
  oneSum.AddParameter(two);
  MinEvaluator min("min", 4.0, 9.0);
  DivEvaluator div("div");
  div.SetA(three);
  div.SetB(two);
  PowEvaluator pow("pow");
  pow.SetA(two);
  pow.SetB(three);
  SubtractEvaluator subtract("subtract");
  subtract.SetA(two);
  subtract.SetB(three);
  MaxEvaluator max("max", 4.0, 9.0);

  struct Case {
    IParameter& evaluator;
    double value;
  };
  // OneSum adds its operands to one: 1 + 2 = 3. Of the two-operand kinds, div is 3 / 2, pow is 2
  // to the power 3 and subtract is 2 - 3. The expected values are exact in binary, so plain
  // equality is enough.
  for (const Case& c :
       std::vector<Case>{{product, 6}, {oneSum, 3}, {min, 4}, {max, 9}, {div, 1.5}, {pow, 8}, {subtract, -1}})
    EXPECT_EQ(c.evaluator.Value().Value(), c.value) << c.evaluator.Description();

  ChangeCounter divChanges(div);
  three->SetValue(6);
  EXPECT_EQ(divChanges.count, 1);
  EXPECT_EQ(div.Value().Value(), 3) << "two-operand evaluators compute on every read";
  // Replacing an operand raises no Changed event itself, as the count below stays at 1. The result
  // then comes from the new operand: 9 / 2 = 4.5.
  div.SetA(Plain("nine", 9));
  three->SetValue(12);
  EXPECT_EQ(divChanges.count, 1) << "a replaced operand is no longer heard";
  EXPECT_EQ(div.Value().Value(), 4.5);
}

TEST_F(ParametersTest, EvaluatorsRefuseDuplicatesAndWrites) {
  auto a = Plain("a", 1);
  SumEvaluator sum("sum");
  sum.AddParameter(a);
  sum.AddParameter(a);
  EXPECT_EQ(sum.parameters().size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[sum] already contains a"));

  // The write is dropped with an error, and the sum still follows its operand.
  sum.SetValue(50);
  EXPECT_EQ(sum.Value().Value(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Setting value for Evaluator is not allowed"));
}

TEST_F(ParametersTest, ACycleOfEvaluatorsNeitherRecursesNorLoopsForever) {
  auto a = std::make_shared<SumEvaluator>("a");
  auto b = std::make_shared<SumEvaluator>("b");
  auto one = Plain("one", 1);
  a->AddParameter(one);
  a->AddParameter(b);
  // b refers to a without owning it, so the two are still freed.
  b->AddParameter(std::shared_ptr<IParameter>(std::shared_ptr<IParameter>(), a.get()));
  // The change reaches a, passes to b and comes back to a, so the notification has to stop there
  // or this call would not return.
  one->SetValue(2);
  // Reading a asks b, which asks a again in the middle of its computation. The inner read must add
  // nothing, leaving 2 from the one plain operand.
  EXPECT_EQ(a->Value().Value(), 2);
}

TEST_F(ParametersTest, BridgesFollowTheirSourceAndClampsKeepItInBounds) {
  auto source = Plain("source", 0.5);
  BridgeParameter bridge("bridge");
  EXPECT_EQ(bridge.Value().Value(), 0) << "the default without a source";
  bridge.SetSource(source);
  ChangeCounter changes(bridge);
  source->SetValue(4);
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(bridge.Value().Value(), 4);
  EXPECT_EQ(bridge.Description(), "bridge (BridgeParameter, source=source)");
  // A plain bridge does not pass writes on, so the source keeps its 4; the clamp further down
  // does.
  bridge.SetValue(1);
  EXPECT_EQ(source->Value().Value(), 4);
  // Swapping the source raises no event either: the count is still 1 after this call and the next.
  bridge.SetSource(Plain("other", 1));
  source->SetValue(5);
  EXPECT_EQ(changes.count, 1) << "the old source is no longer heard";

  ClampedParameter clamped("clamped", 0.0, 2.0);
  clamped.SetSource(source);
  EXPECT_EQ(clamped.Value().Value(), 2);
  // The clamp limits what is read and not what is written: the source receives -1 unchanged, while
  // the clamped parameter reads 0.
  clamped.SetValue(-1);
  EXPECT_EQ(source->Value().Value(), -1) << "a clamp writes its source";
  EXPECT_EQ(clamped.Value().Value(), 0);
}

// A set built from declarations, with two auto-bound properties.
class BalanceParameters : public BaseParameters {
 public:
  std::shared_ptr<SumEvaluator> total;
  // Bound to "total", which is a SumEvaluator and not a Parameter, so this binding has to fail and
  // be reported.
  std::shared_ptr<Vantle::Parameter> wrongKind;

  explicit BalanceParameters(Declarations declarations) {
    // Build runs in the constructor's body, when the members it binds already exist; called from a
    // base initializer, it would reach them before they were constructed.
    Build(std::move(declarations), {ParameterProperty::Of("Total", total, AutoBindAttribute{"total"}),
                                    ParameterProperty::Of("WrongKind", wrongKind, AutoBindAttribute{"total"})});
  }
};

// An operand list of a kind the set does not know.
class AverageAttribute : public OperandListAttribute {
 public:
  using OperandListAttribute::OperandListAttribute;
  std::string ClassName() const override { return "AverageAttribute"; }
};

TEST_F(ParametersTest, ASetBuildsItsParametersAndWiresThemByName) {
  BaseParameters::Declarations declarations;
  declarations.push_back(std::make_unique<ParameterAttribute>("base", 2.0f));
  declarations.push_back(std::make_unique<ConstantParameterAttribute>("bonus", 3.0f));
  // The unknown "ghost" is reported and left out, so the total is 2 + 3 = 5.
  declarations.push_back(std::make_unique<SumAttribute>("total", std::vector<std::string>{"base", "bonus", "ghost"}));
  declarations.push_back(std::make_unique<ParameterAttribute>("base", 99.0f));
  declarations.push_back(std::make_unique<ClampedParameterAttribute>("capped", "total", 0.0f, 4.0f));
  declarations.push_back(std::make_unique<BridgeParameterAttribute>("lost", "nowhere"));
  // The name "two" is not declared, so only A is wired and the result is 5 to the power 1, which
  // is 5.
  declarations.push_back(std::make_unique<PowAttribute>("squared", "total", "two"));
  // An unsupported declaration yields no parameter at all, so looking up "average" gives null.
  declarations.push_back(std::make_unique<AverageAttribute>("average", std::vector<std::string>{"base"}));
  BalanceParameters set(std::move(declarations));

  EXPECT_EQ(set["base"]->Value().Value(), 2) << "the first declaration of a name wins";
  EXPECT_EQ(set["total"]->Value().Value(), 5);
  EXPECT_EQ(set["capped"]->Value().Value(), 4);
  EXPECT_EQ(set["squared"]->Value().Value(), 5) << "B stays its starting constant 1";
  EXPECT_EQ(set["average"], nullptr);
  EXPECT_EQ(set.total, set["total"]);
  // The lookup also takes the property's name: "Total" leads to the same object as the declared
  // name "total".
  EXPECT_EQ(set.GetParameterByName("Total"), set["total"]);
  EXPECT_EQ(set.ParameterProperties(), (std::vector<std::string>{"Total", "WrongKind"}));

  for (const char* error :
       {"Parameter with key base already existed", "Parameter named ghost not found for evaluator total",
        "Paramter nowhere not found", "Paramter two not found", "Attribute AverageAttribute is not supported",
        "Error binding WrongKind (SumEvaluator)"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, error)) << error;
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Binding for WrongKind is null"));
}

TEST_F(ParametersTest, NamesAreCheckedForDuplicateValues) {
  // Must run before the made-up fields below, whose error would spoil the count of zero.
  Names::ValidateProperties();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // C repeats the value of A, and the error names the later field.
  const std::pair<std::string_view, std::string_view> fields[] = {{"A", "x"}, {"B", "y"}, {"C", "x"}};
  Names::ValidateFields(fields);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Duplicate value: field C, value x"));
}

struct Wallet {
  static constexpr const char* FullTypeName = "Wallet";
  SecuredDouble gold;
  double plain = 0;
  // These names are how a setter finds a member. "silver" is not among them, and plain is a bare
  // double, which the setter refuses where it accepts the SecuredDouble.
  static void DescribeBinding(BindingTypeBuilder<Wallet>& type) {
    type.Field("gold", &Wallet::gold).Field("plain", &Wallet::plain);
  }
};

TEST_F(ParametersTest, ASetterKeepsAMemberEqualToItsParameter) {
  Wallet wallet;
  auto gold = Plain("gold", 10);
  {
    // The setter writes through a reference to wallet, so the object must outlive it. The
    // enclosing block ends the setter's life early, while the parameter goes on.
    ParameterSetter setter(gold, BindingRegistry::Reference(&wallet), "gold");
    EXPECT_TRUE(setter.listening());
    EXPECT_EQ(wallet.gold.Value(), 10) << "written at once";
    gold->SetValue(25);
    EXPECT_EQ(wallet.gold.Value(), 25);
  }
  gold->SetValue(30);
  EXPECT_EQ(wallet.gold.Value(), 25) << "a destroyed setter no longer writes";
  // No handler is left behind, so later writes to gold cannot reach a setter that is gone.
  EXPECT_EQ(gold->Changed().Count(), 0u);

  ParameterSetter wrong(gold, BindingRegistry::Reference(&wallet), "silver");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Wrong member Wallet.silver"));
  ParameterSetter missing(nullptr, BindingRegistry::Reference(&wallet), "gold");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Something is NULL"));
  ParameterSetter plain(gold, BindingRegistry::Reference(&wallet), "plain");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not convert to Double"));
  // gold stands at 30 by now, so the 0 shows that the refused setter wrote nothing.
  EXPECT_EQ(wallet.plain, 0);
}

}  // namespace
