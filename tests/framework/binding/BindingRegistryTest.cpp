/*
 * Checks how values are boxed into a BindingValue, which types they can be taken out as, and how
 * members are found by name. Cast answers with an optional: no value means the conversion is
 * refused, whereas a zero or a null pointer inside it is a successful result. Tests that create
 * engine objects run on the engine fixture and the others need none. The last part covers
 * FieldSelector, which picks a field of a struct by a string through a table of marked fields.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/binding/FieldSelector.h"
#include "framework/secured/SecuredDouble.h"
#include "tests/framework/binding/BindingFixtures.h"
#include "tests/support/EngineFixture.h"

namespace {

using bindingtest::Label;
using bindingtest::Player;

TEST(BindingRegistryTest, WritesTakeTheSameTypeOrAWideningOfANumberOnly) {
  struct Case {
    const char* what;
    bool converts;
  };
  const BindingValue anInt = BindingRegistry::From(3);
  const BindingValue aLong = BindingRegistry::From(std::int64_t{3});
  const BindingValue aDouble = BindingRegistry::From(3.5);
  const BindingValue aText = BindingRegistry::From("3");
  // The conversions are done while the table is built, and the loop only reports them. An empty
  // value converts too, giving the target's default: 0 for a number and an empty text for a
  // string.
  const std::vector<Case> cases{
      {"int to double", BindingRegistry::Cast<double>(anInt).has_value()},
      {"int to long", BindingRegistry::Cast<std::int64_t>(anInt).has_value()},
      {"long to float", BindingRegistry::Cast<float>(aLong).has_value()},
      {"nothing to int", BindingRegistry::Cast<std::int32_t>(BindingValue()) == 0},
      {"nothing to text", BindingRegistry::Cast<std::string>(BindingValue()) == std::string()},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.converts) << c.what;
  // Narrowing is refused even when the number would fit, as with the long 3 to int. Text is not
  // parsed, numbers are not printed, and an int does not stand for a bool.
  const std::vector<Case> refused{
      {"long to int", BindingRegistry::Cast<std::int32_t>(aLong).has_value()},
      {"double to float", BindingRegistry::Cast<float>(aDouble).has_value()},
      {"double to int", BindingRegistry::Cast<std::int32_t>(aDouble).has_value()},
      {"text to int", BindingRegistry::Cast<std::int32_t>(aText).has_value()},
      {"int to text", BindingRegistry::Cast<std::string>(anInt).has_value()},
      {"int to bool", BindingRegistry::Cast<bool>(anInt).has_value()},
      {"int to an object", BindingRegistry::Cast<Player*>(anInt).has_value()},
  };
  for (const Case& c : refused) EXPECT_FALSE(c.converts) << c.what;
  EXPECT_EQ(BindingRegistry::Cast<double>(anInt), 3.0);
}

TEST(BindingRegistryTest, RecordsAreCopiedAndObjectsReferencedByTheirType) {
  Player player;
  // Only the address is boxed, so the cast gives back the very same player, and asking for an
  // unrelated type is refused.
  const BindingValue reference = BindingRegistry::Reference(&player);
  EXPECT_EQ(BindingRegistry::Cast<Player*>(reference), &player);
  EXPECT_FALSE(BindingRegistry::Cast<bindingtest::Inventory*>(reference).has_value());

  // A SecuredDouble is boxed by value: the temporary is gone after this line, yet its 12.5 can
  // still be taken out.
  const BindingValue money = BindingRegistry::From(SecuredDouble(12.5));
  const auto back = BindingRegistry::Cast<SecuredDouble>(money);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Value(), 12.5);
  EXPECT_EQ(money.Type()->name(), "SecuredDouble");
}

class BindingRegistryEngineTest : public testsupport::EngineTest {};

TEST_F(BindingRegistryEngineTest, AReferenceNamesThePointersTypeAndReadsAsNothingOnceDestroyed) {
  auto* label = engine::GameObject::Create("Label")->AddComponent<Label>();
  // The cast to Behaviour fixes the type that the reference records. Type() and ToString() report
  // that class although the object is a Label.
  const BindingValue asBehaviour = BindingRegistry::Reference(static_cast<engine::Behaviour*>(label));
  EXPECT_EQ(asBehaviour.Type(), &BindingRegistry::Of<engine::Behaviour>());
  EXPECT_EQ(asBehaviour.ToString(), "Label (engine::Behaviour)");
  EXPECT_EQ(BindingRegistry::Cast<Label*>(asBehaviour), label) << "an engine object is asked for its own class";
  // Casting up to a base class works as well, while GameObject is not among the label's classes
  // and is refused.
  EXPECT_EQ(BindingRegistry::Cast<engine::Component*>(asBehaviour), static_cast<engine::Component*>(label));
  EXPECT_FALSE(BindingRegistry::Cast<engine::GameObject*>(asBehaviour).has_value());

  // The boxed value outlives its object. From here it counts as none, and a cast gives a null
  // pointer instead of a refusal or a dangling address.
  engine::DestroyImmediate(label->gameObject());
  EXPECT_TRUE(asBehaviour.IsNone());
  EXPECT_EQ(BindingRegistry::Cast<Label*>(asBehaviour), nullptr);
}

TEST(BindingRegistryTest, PlainValuesHaveTheirComponentMembers) {
  DataBinder::Wrapper y;
  // Init looks the name up on the given type and returns the type of the member found, which is
  // what the next step of a path would be resolved on.
  EXPECT_EQ(y.Init(&BindingRegistry::Of<engine::Vector3>(), "y"), &BindingRegistry::Of<float>());
  EXPECT_EQ(y.GetValue(BindingRegistry::From(engine::Vector3(1, 2, 3))).ToString(), "2");
  DataBinder::Wrapper length;
  length.Init(&BindingRegistry::Of<std::string>(), "Length");
  EXPECT_EQ(length.GetValue(BindingRegistry::From("wood")).ToString(), "4");
  EXPECT_EQ(length.ToString(), "Member Name: Length\n Member: Length (Int32) (Property)");

  DataBinder::Wrapper none;
  // With no type to search, Init returns null, and the description leaves the member's name, type
  // and kind blank.
  EXPECT_EQ(none.Init(nullptr, "x"), nullptr);
  EXPECT_EQ(none.ToString(), "Member Name: x\n Member:  () ()");
}

}  // namespace

namespace fieldtest {

// Fields of a sound table that a selector may choose.
struct Sounds {
  static constexpr const char* FullTypeName = "Sounds";
  int click = 1;
  int pop = 2;
  int unmarked = 3;
};

}  // namespace fieldtest

// A specialisation has to stand in a namespace that encloses the template's own, so it sits
// outside both fieldtest and the unnamed namespace. It must also come before the selector below,
// which makes use of it.
template <>
struct FieldIdentifiers<fieldtest::Sounds, int> {
  static std::span<const IdentifiedField<fieldtest::Sounds, int>> Fields() {
    using fieldtest::Sounds;
    // The middle entry is the mark: "Click" replaces the field's own name, while an empty mark
    // leaves "pop" as the identifier. The array is static because the returned span only points
    // into it.
    static const IdentifiedField<Sounds, int> fields[] = {{"click", {"Click"}, &Sounds::click},
                                                          {"pop", {}, &Sounds::pop}};
    return fields;
  }
};

namespace {

using fieldtest::Sounds;

class SoundSelector : public FieldSelector<Sounds, int> {
 public:
  // The selector keeps a reference, so the sounds must outlive it.
  explicit SoundSelector(Sounds& sounds) : sounds_(sounds) {}
  std::optional<int> Value() override {
    // Field() looks up the current name and gives null when no identifier matches, which becomes
    // an empty optional here.
    const Field_t* field = Field();
    return field ? std::optional<int>(field->Of(sounds_)) : std::nullopt;
  }

 private:
  Sounds& sounds_;
};

TEST(FieldSelectorTest, ChoosesAMarkedFieldByItsIdentifier) {
  // The field "unmarked" is absent because the table above does not list it, although the struct
  // has it.
  EXPECT_EQ(SoundSelector::Identifiers(), (std::vector<std::string>{"Click", "pop"}));
  EXPECT_EQ(SoundSelector::Pairs().size(), 2u);

  Sounds sounds;
  SoundSelector selector(sounds);
  selector.name = "Click";
  EXPECT_EQ(selector.Value(), 1);
  selector.name = "pop";
  EXPECT_EQ(selector.Value(), 2);

  // The capture must exist before the failing lookups, since the error they log is checked below.
  engine::LogCapture log;
  selector.name = "click";
  EXPECT_EQ(selector.Value(), std::nullopt) << "a marked field answers to its mark's name only";
  selector.name = "unmarked";
  EXPECT_EQ(selector.Value(), std::nullopt);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Property unmarked not found in Sounds"));
}

}  // namespace
