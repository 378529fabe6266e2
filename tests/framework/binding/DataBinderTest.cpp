/*
 * Runs a DataBinder from end to end: it follows a path of member names into a provider's data,
 * shapes the value with a converter and writes it into a member of a target object. Binding
 * happens when the binder is switched on and again when the provider raises a change whose mask
 * meets the binder's flags. Tests therefore alter the player first and then raise the change by
 * hand. The last tests use members directly, and there Init has to resolve the name before a
 * member is valid.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/binding/DataBinder.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/binding/BindingData.h"
#include "framework/binding/StaticDataProvider.h"
#include "framework/settings/Settings.h"
#include "tests/framework/binding/BindingFixtures.h"
#include "tests/support/EngineFixture.h"

namespace {

using bindingtest::Label;
using bindingtest::Player;
using bindingtest::PlayerProvider;

class DataBinderTest : public testsupport::EngineTest {
 protected:
  DataBinderTest() {
    provider = engine::GameObject::Create("Popup")->AddComponent<PlayerProvider>();
    label = engine::GameObject::Create("Label")->AddComponent<Label>();
  }

  // The member is stored by name only and resolved when a binder uses it, so tests can pass names
  // that do not exist. By default there is no conversion, and the value must already suit the
  // target.
  DataBinder::BindingTarget Target(std::vector<std::string> paths, std::string member,
                                   DataConverter::Type type = DataConverter::Type::None, std::string format = "{0}") {
    DataBinder::BindingTarget target;
    target.paths = std::move(paths);
    target.target = DataBinder::Member(BindingRegistry::Reference(label), std::move(member));
    target.converter.type = type;
    target.converter.format = std::move(format);
    return target;
  }

  // A binder on its own object, created (and so switched on) with these targets.
  DataBinder* MakeBinder(std::vector<DataBinder::BindingTarget> targets, engine::Object* source = nullptr) {
    // The scope holds back switching on until it closes at the return. Without it AddComponent
    // would switch on a binder that has neither provider nor targets, and the first binding would
    // be missed.
    engine::BuildScope scope;
    auto* binder = engine::GameObject::Create("Binder")->AddComponent<DataBinder>();
    // A null source stands for the fixture's own provider.
    binder->provider = source ? source : provider;
    binder->targets = std::move(targets);
    return binder;
  }

  // The names are turned into a mask through the provider's filter list, so a name that is not in
  // that list contributes no bit.
  void Raise(std::initializer_list<std::string_view> filters) { DataProviderExtension::Raise(*provider, filters); }

  PlayerProvider* provider = nullptr;
  Label* label = nullptr;
};

TEST_F(DataBinderTest, FilterNamesGiveTheirBitsAndUnknownNamesNothing) {
  struct Case {
    std::vector<std::string_view> names;
    std::uint32_t mask;
  };
  // Each name sets the bit of its place in the list: the first gives 1, the second 2, and both
  // together 1 | 2 = 3.
  const std::vector<Case> cases{
      {{"default"}, 1u}, {{"score"}, 2u}, {{"default", "score"}, 3u}, {{"nope"}, 0u}, {{}, 0u}};
  for (const Case& c : cases) EXPECT_EQ(DataProviderExtension::GetFilters(*provider, c.names), c.mask);
}

TEST_F(DataBinderTest, BindsWhenSwitchedOnAndOnChangesWhoseFlagsMeetItsOwn) {
  MakeBinder({Target({"Level"}, "number")});
  EXPECT_EQ(label->number, 3) << "bindOnEnable binds at once";

  // SetLevel tells nobody, so the label keeps 3 until a matching change is raised. "score" gives
  // 2, and 2 & 1 is 0; "default" gives 1 and meets the flag.
  provider->player.SetLevel(4);
  Raise({"score"});
  EXPECT_EQ(label->number, 3) << "mask 2 does not meet flag 1";
  Raise({"default"});
  EXPECT_EQ(label->number, 4);
}

TEST_F(DataBinderTest, TheProvidersCurrentDataIsBoundNotTheEventsArgument) {
  MakeBinder({Target({"name"}, "text")});
  Player stale;
  stale.name = "Stale";
  provider->player.name = "Current";
  // The event carries a different player on purpose. The label still shows "Current", because the
  // binder asks the provider for its data again and does not use the argument.
  provider->changed.Invoke(provider, 1u, BindingRegistry::Reference(&stale));
  EXPECT_EQ(label->text, "Current");
}

TEST_F(DataBinderTest, PathsWalkMembersAndStopBeforeTheFirstUnknownName) {
  provider->player.inventory.coins = 120;
  // The first path goes from the player to its inventory and on to the 120 coins. In the second,
  // "name" leads to a string that has no member "nope", so an error is logged and the path ends at
  // the name itself.
  MakeBinder({Target({"inventory", "coins"}, "number"), Target({"name", "nope"}, "text")});
  EXPECT_EQ(label->number, 120);
  EXPECT_EQ(label->text, "Ann") << "the chain binds the first step's value";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "String has no member nope"));
}

TEST_F(DataBinderTest, ConvertersShapeTheValueAndMethodsAreReadOrCalledWithIt) {
  // Both targets read the same level 3: one puts it in place of {0} in the format, the other turns
  // it into true because it is not zero.
  MakeBinder({Target({"Level"}, "text", DataConverter::Type::String, "Lv {0}"),
              Target({"Level"}, "Show", DataConverter::Type::Bool)});
  EXPECT_EQ(label->text, "Lv 3");
  EXPECT_TRUE(label->shown) << "a method target is called with the value";

  // The first binder still exists, but this one binds as it is created and so writes the text
  // last.
  MakeBinder({Target({"Greeting"}, "text")});
  EXPECT_EQ(label->text, "Hi Ann") << "a method on the path is read by calling it";
}

TEST_F(DataBinderTest, ErrorsAreLoggedAndLeaveTheTargetAlone) {
  struct Case {
    DataBinder::BindingTarget target;
    std::string_view error;
  };
  // Building the targets logs nothing that matters here, since names are resolved only when a
  // binder is made. The cases are an unknown member, an int bound to text without a converter, and
  // a name with two overloads.
  std::vector<Case> cases;
  cases.push_back({Target({"Level"}, "missing"), "Label has no member missing"});
  cases.push_back({Target({"Level"}, "text"), "a value of type Int32 does not convert to String"});
  cases.push_back({Target({"name"}, "Set"), "Label / Set / Ambiguous match found."});
  for (Case& c : cases) {
    // Clearing the log keeps an error from an earlier case from satisfying this one, and the text
    // is set again so that any write would be noticed.
    log.Clear();
    label->text = "untouched";
    MakeBinder({c.target});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.error;
    EXPECT_EQ(label->text, "untouched") << c.error;
  }
}

TEST_F(DataBinderTest, ABinderListensFromCreationToDestructionWhateverItsSwitch) {
  DataBinder* binder = MakeBinder({Target({"Level"}, "number")});
  // The enabled switch matters for binding on switch-on, but the subscription to the provider
  // stays in place.
  binder->SetEnabled(false);
  provider->player.SetLevel(8);
  Raise({"default"});
  EXPECT_EQ(label->number, 8) << "switching off does not stop listening";

  // Destroying the binder must remove its subscription, or the provider would go on calling an
  // object that is gone. The count of 0 confirms the removal.
  engine::DestroyImmediate(binder->gameObject());
  provider->player.SetLevel(9);
  Raise({"default"});
  EXPECT_EQ(label->number, 8);
  EXPECT_EQ(provider->changed.Count(), 0u);
}

TEST_F(DataBinderTest, ATargetDestroyedLaterTakesNothingAndNothingBreaks) {
  MakeBinder({Target({"Level"}, "number")});
  // The binder still holds its reference to the label, which now reads as nothing, so the next
  // change logs an error instead of writing into a dead object.
  engine::DestroyImmediate(label->gameObject());
  Raise({"default"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Label.number cannot be written"));
}

TEST_F(DataBinderTest, StaticProvidersReadStaticMembersOfTheirType) {
  // The settings are static and shared by the whole test program, so they are reset before the
  // test and again at its end.
  Vantle::Settings::ResetForTests();
  Vantle::Settings::SetVibrateEnabled(false);
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingDataProvider>();
  // NotBool inverts the value: vibration is off, so Show is called with true. The raise further
  // down is needed because changing the setting does not reach the binder by itself.
  MakeBinder({Target({"VibrateEnabled"}, "Show", DataConverter::Type::NotBool)}, settings);
  EXPECT_TRUE(label->shown);

  Vantle::Settings::SetVibrateEnabled(true);
  DataProviderExtension::Raise(*settings, {"default"});
  EXPECT_FALSE(label->shown);
  Vantle::Settings::ResetForTests();
}

TEST_F(DataBinderTest, MembersResolveOnTheTargetsTypeAndItsBasesAndDescribeThemselves) {
  DataBinder::Member member(BindingRegistry::Reference(label), "number");
  // Init looks the name up on the type recorded in the reference; reads and writes go through the
  // member it found.
  member.Init();
  ASSERT_TRUE(member.IsValid());
  EXPECT_TRUE(member.SetValue(BindingRegistry::From(42)));
  EXPECT_EQ(label->number, 42);
  EXPECT_EQ(member.GetValue().ToString(), "42");
  EXPECT_EQ(member.ToString(), "Target: Label (Label)\nMember Name: number\n Member: number (Int32) (Field))");

  // "enabled" is not registered by Label itself. It is found because Label's description names
  // Behaviour as its base.
  DataBinder::Member inherited(BindingRegistry::Reference(label), "enabled");
  inherited.Init();
  EXPECT_TRUE(inherited.SetValue(BindingRegistry::From(false)));
  EXPECT_FALSE(label->enabled());

  // Lookup goes by the pointer type given to Reference, here Behaviour, and not by the object's
  // real class, so the label's own "number" stays out of reach.
  DataBinder::Member throughBase(BindingRegistry::Reference(static_cast<engine::Behaviour*>(label)), "number");
  throughBase.Init();
  EXPECT_FALSE(throughBase.IsValid()) << "a reference as a base class sees that class's members only";

  // The clone keeps the target and the name but not the member already found.
  DataBinder::Member copy = member.Clone();
  EXPECT_FALSE(copy.IsValid()) << "a clone resolves again on Init";
  copy.Init();
  EXPECT_TRUE(copy.IsValid());
}

TEST_F(DataBinderTest, AnAssetConstantWritesIntoAMemberOfItsOwnClass) {
  engine::Texture2D texture(2, 2);
  auto* image = engine::GameObject::CreateWith<engine::RectTransform>("Icon")->AddComponent<engine::Image>();
  BindingData data;
  data.kind = BindingData::Kind::Asset;
  // The asset is held as a plain engine::Object. The write works because an engine object is asked
  // for its real class, and this one is a texture.
  data.asset = &texture;
  DataBinder::Member member(BindingRegistry::Reference(image), "texture");
  member.Init();
  EXPECT_TRUE(member.SetValue(data.Value()));
  EXPECT_EQ(image->texture.get(), &texture);

  // The same asset is refused here, since its real class is not Sprite. The error names the type
  // it is held as, engine::Object.
  DataBinder::Member sprite(BindingRegistry::Reference(image), "sprite");
  sprite.Init();
  EXPECT_FALSE(sprite.SetValue(data.Value())) << "a texture is no sprite";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a value of type engine::Object does not convert to engine::Sprite"));
}

TEST_F(DataBinderTest, AProviderMemberReadsTheProvidersData) {
  // The target is the provider, but the name is looked up on the type of the data it provides. As
  // that data is a reference to the player, writing 6 changes the provider's own record.
  DataBinder::ProviderMember member(BindingRegistry::Reference(provider), "Level");
  member.Init();
  EXPECT_EQ(member.TargetType(), &BindingRegistry::Of<Player>());
  EXPECT_EQ(member.GetValue().ToString(), "3");
  EXPECT_TRUE(member.SetValue(BindingRegistry::From(6)));
  EXPECT_EQ(provider->player.Level(), 6);
}

}  // namespace
