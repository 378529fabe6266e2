// Scene components that follow the language: Localizable writes into bound
// members and again on every change; LocaleToken caches a formatted token.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/localization/LocaleToken.h"
#include "framework/localization/Localizable.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/localization/Localizer.h"
#include "tests/support/EngineFixture.h"

namespace {

using L = SystemLanguage;

// Builds one language's resource with a single category holding plain text entries, without
// assets.
LocaleResource Table(L language, std::vector<std::pair<std::string, std::string>> texts) {
  LocaleResource table;
  table.language = language;
  table.categories.push_back({"All", {}});
  for (auto& [key, text] : texts) table.categories[0].translations.push_back({key, {BindingData::Kind::Text, text, {}}});
  return table;
}

// Installs a Localizer with an English and a French table. "Earned" puts its number in a different
// place in each language, so a label has to be formatted anew after a change and cannot just have
// its words swapped.
class LocalizableTest : public testsupport::EngineTest {
 protected:
  LocalizableTest() {
    EventDispatcher::ResetForTests();
    Localizer::ResetForTests();
    // Fixes the device language before the Localizer is installed, so the tests start in English
    // on any machine.
    DeviceLanguage::SetForTests(L::English);
    auto asset = std::make_unique<Localizer>();
    asset->resources.push_back(
        Table(L::English, {{"Title", "Nice work!"}, {"Level", "Level {0}"}, {"Earned", "Earned {0} coins"}}));
    asset->resources.push_back(
        Table(L::French,
              {{"Title", "Beau travail !"}, {"Level", "Niveau {0}"}, {"Earned", "{0} pièces gagnées"}}));
    // The Localizer is handed over, and the pointer kept here is valid only until ResetForTests.
    localizer = Localizer::SetInstanceForTests(std::move(asset));
  }
  ~LocalizableTest() override {
    // An empty value lifts the override and returns to the real device language.
    DeviceLanguage::SetForTests(std::nullopt);
    Localizer::ResetForTests();
    EventDispatcher::ResetForTests();
  }

  engine::Text* MakeText(const char* name) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* text = go->AddComponent<engine::Text>();
    // A marker that no translation contains, so a label that was never written can be recognised.
    text->text = "unset";
    return text;
  }

  // The member is given by name and is not checked here. A wrong name such as "noSuchMember" shows
  // up only when the target is written.
  Localizable::Target TargetOf(engine::Text* text, std::string key, std::string member = "text") {
    Localizable::Target t;
    t.key = std::move(key);
    t.target = DataBinder::Member(BindingRegistry::Reference(text), std::move(member));
    return t;
  }

  // The scope holds back the component's start until it closes, so the targets are in place when
  // it first localizes. It closes on return, so the caller already finds the texts written.
  Localizable* MakeLocalizable(std::vector<Localizable::Target> targets) {
    engine::BuildScope scope;
    auto* l = engine::GameObject::Create("Label")->AddComponent<Localizable>();
    l->targets = std::move(targets);
    return l;
  }

  Localizer* localizer = nullptr;
};

// A target left without a game object gets that of its Localizable. Switching off stops the
// listening; switching on writes the current language at once, which catches up on a change missed
// in between.
TEST_F(LocalizableTest, WritesTheTranslationAndAgainOnEveryChange) {
  engine::Text* title = MakeText("Title");
  Localizable* l = MakeLocalizable({TargetOf(title, "Title")});
  EXPECT_EQ(title->text, "Nice work!");
  EXPECT_EQ(l->targets[0].gameObject.get(), l->gameObject());

  localizer->SetLanguage(L::French);
  EXPECT_EQ(title->text, "Beau travail !");

  title->text = "changed meanwhile";
  localizer->SetLanguage(L::French);  // the same language refreshes too
  EXPECT_EQ(title->text, "Beau travail !");

  l->SetEnabled(false);
  localizer->SetLanguage(L::English);
  EXPECT_EQ(title->text, "Beau travail !") << "switched off, it no longer listens";
  l->SetEnabled(true);
  EXPECT_EQ(title->text, "Nice work!");
}

// Outside a scope the label is written at once, inside one only when the scope closes. Without a
// number, the "{0}" of "Level" stays in the text as it is.
TEST_F(LocalizableTest, ALocalizedLabelFollowsTheLanguageInsideAScopeOrOutside) {
  engine::Text* outside = MakeText("Outside");
  EXPECT_EQ(LocalizeLabel(outside, "Title"), outside);
  engine::Text* inside = MakeText("Inside");
  {
    engine::BuildScope scope;
    LocalizeLabel(inside, "Level");
    EXPECT_EQ(inside->text, "unset") << "nothing is written before the builder's scope closes";
  }
  EXPECT_EQ(outside->text, "Nice work!");
  EXPECT_EQ(inside->text, "Level {0}");

  localizer->SetLanguage(L::French);
  EXPECT_EQ(outside->text, "Beau travail !");
  EXPECT_EQ(inside->text, "Niveau {0}");
}

// With a key, the number fills the translation's placeholder. With an empty key, the label shows
// the number alone, shaped by the format: "+#,0" turns 1250 into "+1,250" in English.
TEST_F(LocalizableTest, ALabelWithANumberWritesItInTheLanguagesCultureAndAgainOnEveryChange) {
  engine::Text* earned = LocalizeLabel(MakeText("Earned"), "Earned", 1250);
  engine::Text* reward = LocalizeLabel(MakeText("Reward"), "", 1250, "+#,0");
  EXPECT_EQ(earned->text, "Earned 1,250 coins");
  EXPECT_EQ(reward->text, "+1,250");

  localizer->SetLanguage(L::French);
  EXPECT_EQ(earned->text, "1\u202F250 pièces gagnées");
  EXPECT_EQ(reward->text, "+1\u202F250");
  // A new number is written at once, in the current language, without waiting for a change.
  earned->GetComponent<LocalizedNumberLabel>()->SetNumber(2500000.0);
  EXPECT_EQ(earned->text, "2\u202F500\u202F000 pièces gagnées");

  earned->GetComponent<LocalizedNumberLabel>()->SetEnabled(false);
  localizer->SetLanguage(L::English);
  EXPECT_EQ(reward->text, "+1,250");
  EXPECT_EQ(earned->text, "2\u202F500\u202F000 pièces gagnées")
      << "switched off, it no longer listens";

  // A key without a translation leaves the text as it was and logs the label's own object name.
  engine::Text* missing = LocalizeLabel(MakeText("Missing"), "Nope", 3);
  EXPECT_EQ(missing->text, "unset");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No translation (key=Nope, gameObject=Missing)"));
}

TEST_F(LocalizableTest, ATokensNumberIsWrittenInTheLanguagesCulture) {
  engine::Text* label = MakeText("Level");
  LocaleToken* token = nullptr;
  {
    engine::BuildScope scope;
    token = engine::GameObject::Create("Token")->AddComponent<LocaleToken>();
    token->key = "Level";
    token->target = DataBinder::Member(BindingRegistry::Reference(label), "text");
  }
  token->Set(BindingRegistry::From(1.5));
  EXPECT_EQ(label->text, "Level 1.5");
  localizer->SetLanguage(L::French);
  token->Set(BindingRegistry::From(1.5));
  EXPECT_EQ(label->text, "Niveau 1,5");
  token->Set(BindingRegistry::From(std::string("1.5")));
  EXPECT_EQ(label->text, "Niveau 1.5") << "a text is shown as it stands";
}

// One target fails on its key and the next on its member. Each is logged and skipped, so the third
// is still written. The logged name is that of the object holding the Localizable, not of the text
// it writes to.
TEST_F(LocalizableTest, AFailingTargetIsLoggedAndTheOthersStillLocalize) {
  engine::Text* missing = MakeText("Missing");
  engine::Text* invalid = MakeText("Invalid");
  engine::Text* good = MakeText("Good");
  MakeLocalizable({TargetOf(missing, "Nope"), TargetOf(invalid, "Title", "noSuchMember"), TargetOf(good, "Title")});
  EXPECT_EQ(missing->text, "unset");
  EXPECT_EQ(invalid->text, "unset");
  EXPECT_EQ(good->text, "Nice work!");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No translation (key=Nope, gameObject=Label)"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target is not valid (key=Title, gameObject=Label)"));
}

TEST_F(LocalizableTest, ListensOnceHoweverOftenItIsSwitchedOn) {
  engine::Text* title = MakeText("Title");
  Localizable* l = MakeLocalizable({TargetOf(title, "Title")});
  // The component was already switched on when its scope closed, so this direct call is the second
  // one.
  l->OnEnable();  // a second switch-on must not add a second listener
  EXPECT_EQ(EventDispatcher::Instance().ListenersOf(Vantle::EventType::LanguageChanged).Count(), 1);
}

// Token() puts the translation into the token's format: "Level {0}" inside "<{0}>" gives "<Level
// {0}>". The inner placeholder survives, and Set fills it later, so 7 gives "<Level 7>".
TEST_F(LocalizableTest, TokenIsCachedUntilTheLanguageChanges) {
  engine::Text* label = MakeText("Level");
  LocaleToken* token = nullptr;
  {
    engine::BuildScope scope;
    token = engine::GameObject::Create("Token")->AddComponent<LocaleToken>();
    token->key = "Level";
    token->format = "<{0}>";
    token->target = DataBinder::Member(BindingRegistry::Reference(label), "text");
  }
  EXPECT_EQ(token->Token(), "<Level {0}>");
  token->Set(BindingRegistry::From(7));
  EXPECT_EQ(label->text, "<Level 7>");

  localizer->SetLanguage(L::French);
  // A language change only marks the cached token as out of date; the next Token() call looks the
  // translation up again.
  EXPECT_TRUE(token->dirty);
  EXPECT_EQ(token->Token(), "<Niveau {0}>");

  // After changing the key, the test marks the token dirty itself to force a new lookup. A key
  // without a translation stands in for its own text, still wrapped in the format.
  token->key = "Nope";
  token->dirty = true;
  EXPECT_EQ(token->Token(), "<Nope>");

  // This token has a valid key but no target, so Set has nowhere to write and logs an error with
  // the object's name.
  LocaleToken* broken = nullptr;
  {
    engine::BuildScope scope;
    broken = engine::GameObject::Create("Broken")->AddComponent<LocaleToken>();
    broken->key = "Level";
  }
  broken->Set(BindingRegistry::From(1));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Target is not valid (gameObject=Broken)"));
}

}  // namespace
