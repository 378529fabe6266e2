// The kit's smaller widgets: tabs switching pages, the countdown text, the
// blocker around a target rectangle, enumeration dropdowns and the sprite
// toggle.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/uikit/DisplayTimer.h"
#include "framework/uikit/EnumDropdown.h"
#include "framework/uikit/ToggleSprite.h"
#include "framework/uikit/UIForcer.h"
#include "framework/uikit/UITabs.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;
using TarsinExtra::DateTime;
using TarsinExtra::DateTimeKind;

// ---- tabs ----

using TabLog = std::vector<std::string>;

// Logs each call before passing it on to the base class, so the log keeps the order in which the
// group drives its tabs. A hide that changes nothing leaves no line, while a show that changes
// nothing is logged as "kept". The log is borrowed and must outlive the tab.
class LoggedTab : public TarsinExtra::UITab {
 public:
  explicit LoggedTab(TabLog* log) : log_(log) {}

 protected:
  void DoShow(bool changed) override {
    log_->push_back(gameObject()->name() + (changed ? " shown" : " kept"));
    UITab::DoShow(changed);
  }
  void DoHide(bool changed) override {
    if (changed) log_->push_back(gameObject()->name() + " hidden");
    UITab::DoHide(changed);
  }

 private:
  TabLog* log_;
};

// Logs the state the group reports to the button; a trailing "!" marks a report in which the
// visibility changed.
class LoggedTabButton : public TarsinExtra::UITabButton {
 public:
  explicit LoggedTabButton(TabLog* log) : log_(log) {}
  void OnTabChanged(bool active, bool visibilityChanged) override {
    log_->push_back(gameObject()->name() + (active ? " on" : " off") + (visibilityChanged ? "!" : ""));
  }

 private:
  TabLog* log_;
};

class TabsTest : public testsupport::EngineTest {
 protected:
  // Buttons and pages are created under the root before Reset, because Reset builds the group's
  // pairs from what it finds there.
  TabsTest() {
    engine::BuildScope scope;
    engine::GameObject* root = engine::GameObject::Create("Tabs");
    for (const char* name : {"ButtonA", "ButtonB"})
      buttons.push_back(engine::GameObject::Create(name, root->transform())->AddComponent<LoggedTabButton>(&log));
    for (const char* name : {"PageA", "PageB"})
      pages.push_back(engine::GameObject::Create(name, root->transform())->AddComponent<LoggedTab>(&log));
    group = root->AddComponent<TarsinExtra::UITabGroup>();
    group->Reset();
  }

  // Shared by all the tabs and buttons of the test, so their lines interleave in call order. The
  // name hides the engine log that the fixture inherits.
  TabLog log;
  std::vector<LoggedTabButton*> buttons;
  std::vector<LoggedTab*> pages;
  TarsinExtra::UITabGroup* group = nullptr;
};

TEST_F(TabsTest, TheFirstPageShowsAtStartAndAButtonSwitchesToItsPage) {
  ASSERT_EQ(group->tabPairs.size(), 2u);
  EXPECT_EQ(pages[0]->tabGroup(), group);
  Step();
  // Nothing is shown until the first step. The page is logged before its button, so a button is
  // told once its page has been handled.
  EXPECT_EQ(log, (TabLog{"PageA shown", "ButtonA on!", "ButtonB off"}));
  EXPECT_FALSE(pages[1]->gameObject()->activeSelf());

  log.clear();
  buttons[1]->OnPressed();
  // The old pair is closed completely, page and then button, before the new pair opens.
  EXPECT_EQ(log, (TabLog{"PageA hidden", "ButtonA off!", "PageB shown", "ButtonB on!"}));
  EXPECT_EQ(group->activeTab.get(), pages[1]);
  EXPECT_TRUE(pages[1]->gameObject()->activeSelf());
  EXPECT_FALSE(pages[0]->gameObject()->activeSelf());

  log.clear();
  buttons[1]->OnPressed();
  // Pressing the active button runs through the pairs again, but with no change of visibility:
  // page B is "kept" and neither button line has a "!".
  EXPECT_EQ(log, (TabLog{"ButtonA off", "PageB kept", "ButtonB on"}));
}

TEST_F(TabsTest, AButtonWithoutAPairOrAGroupDoesNothing) {
  Step();
  // Drops the lines of the start-up, so an empty log at the end means that neither press reached a
  // tab or a button.
  log.clear();
  auto* stray = engine::GameObject::Create("Stray", group->transform())->AddComponent<LoggedTabButton>(&log);
  stray->OnPressed();  // finds the group among its parents, but has no pair
  auto* lone = engine::GameObject::Create("Lone")->AddComponent<LoggedTabButton>(&log);
  lone->OnPressed();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(group->activeTab.get(), pages[0]);
}

// ---- countdown text ----

class DisplayTimerTest : public testsupport::EngineTest {
 protected:
  // The object is switched off before the scope closes, so no refresh runs until a test asks for
  // one. The template "{0}" makes the text show the formatted time and nothing else.
  DisplayTimerTest() {
    engine::BuildScope scope;
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Timer");
    text = go->AddComponent<engine::Text>();
    auto* setter = go->AddComponent<TarsinExtra::TextSetter>();
    setter->replaceTemplate = "{0}";
    timer = go->AddComponent<TarsinExtra::DisplayTimer>();
    timer->textSetter = setter;
    // Reads now at each call, so a test moves the clock by assigning the member and needs no real
    // time to pass.
    timer->clock = [this] { return now; };
    go->SetActive(false);
  }

  // All times lie on one fixed day, so the difference between two of them depends only on hour,
  // minute and second.
  static DateTime At(int hour, int minute, int second) {
    return DateTime::FromCivil(2024, 3, 9, hour, minute, second, DateTimeKind::Local);
  }

  DateTime now = At(12, 0, 0);
  engine::Text* text = nullptr;
  TarsinExtra::DisplayTimer* timer = nullptr;
};

TEST_F(DisplayTimerTest, ShowsTheTimeLeftToItsTarget) {
  struct Case {
    const char* name;
    TarsinExtra::DisplayTimer::Type type;
    DateTime now;
    std::optional<DateTime> manual;
    bool allowNegative;
    std::string shown;
    // The backslashes make the colons literal characters. This format shows no sign, so a negative
    // time needs another format to be told from a positive one.
    std::string format = "hh\\:mm\\:ss";
  };
  // On the hour the next hour is a full hour away, not zero. A manual target of 8:00:00 seen at
  // 8:00:05 gives -5 s, which is shown as 5 s unless negative times are allowed. Without a manual
  // target the text shows zero.
  const std::vector<Case> cases{
      {"to midnight", TarsinExtra::DisplayTimer::Type::Tomorrow, At(23, 59, 30), std::nullopt, false, "00:00:30"},
      {"to midnight from noon", TarsinExtra::DisplayTimer::Type::Tomorrow, At(12, 0, 0), std::nullopt, false,
       "12:00:00"},
      {"to the next hour", TarsinExtra::DisplayTimer::Type::NextHour, At(10, 15, 0), std::nullopt, false, "00:45:00"},
      {"on the hour", TarsinExtra::DisplayTimer::Type::NextHour, At(10, 0, 0), std::nullopt, false, "01:00:00"},
      {"manual ahead", TarsinExtra::DisplayTimer::Type::Manual, At(8, 0, 0), At(9, 30, 15), false, "01:30:15"},
      {"manual past counts up", TarsinExtra::DisplayTimer::Type::Manual, At(8, 0, 5), At(8, 0, 0), false, "00:00:05"},
      {"manual without a target", TarsinExtra::DisplayTimer::Type::Manual, At(8, 0, 0), std::nullopt, false,
       "00:00:00"},
      // A format that shows signs tells the two apart.
      {"past, signed format", TarsinExtra::DisplayTimer::Type::Manual, At(8, 0, 5), At(8, 0, 0), false, "00:00:05",
       "c"},
      {"past allowed, signed format", TarsinExtra::DisplayTimer::Type::Manual, At(8, 0, 5), At(8, 0, 0), true,
       "-00:00:05", "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    timer->type = c.type;
    timer->manualTargetTime = c.manual;
    timer->allowNegativeTime = c.allowNegative;
    timer->format = c.format;
    now = c.now;
    // Called directly on a switched-off object, so each case is computed once from the fields just
    // set, with no frames involved.
    timer->Refresh();
    EXPECT_EQ(text->text, c.shown);
  }
}

TEST_F(DisplayTimerTest, RefreshesAtOnceAndEverySecondOfUnscaledTime) {
  timer->type = TarsinExtra::DisplayTimer::Type::Tomorrow;
  now = At(23, 0, 0);
  // With scaled time standing still, the later refresh can come only from unscaled time.
  engine::Time::SetTimeScale(0);
  timer->gameObject()->SetActive(true);
  EXPECT_EQ(text->text, "01:00:00");
  now = At(23, 0, 1);
  // 59 frames of 1/60 s make about 0.983 s. The clock has already moved on, so the unchanged text
  // shows that it is not read again before the second is up. Two more frames make 61/60 s, which
  // leaves a margin for rounding.
  Run(59, 1.0 / 60);  // just short of a second
  EXPECT_EQ(text->text, "01:00:00");
  Run(2, 1.0 / 60);
  EXPECT_EQ(text->text, "00:59:59");
  // Takes effect without waiting for the next second and replaces the countdown to midnight: from
  // 23:00:01 to 23:00:31 is 30 s.
  timer->SetTargetTime(At(23, 0, 31));
  EXPECT_EQ(text->text, "00:00:30");
}

// ---- blocker around a target ----

class UIForcerTest : public uitest::UiTest {};

TEST_F(UIForcerTest, TheFourBlockersMeetTheTargetsEdges) {
  engine::RectTransform* area = MakeRect("Forcer", root(), {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  auto* forcer = area->gameObject()->AddComponent<TarsinExtra::UIForcer>();
  forcer->Reset();
  ASSERT_TRUE(forcer->blockerRoot && forcer->blockerTop && forcer->blockerLeft && forcer->blockerRight &&
              forcer->blockerBottom);
  // Each blocker's pivot lies on the side facing the target, so placing the pivot on the target's
  // edge makes the two touch whatever the blocker's size.
  EXPECT_EQ(forcer->blockerTop->pivot(), Vector2(0.5f, 0));
  EXPECT_EQ(forcer->blockerLeft->pivot(), Vector2(1, 0.5f));
  EXPECT_EQ(forcer->blockerRight->pivot(), Vector2(0, 0.5f));
  EXPECT_EQ(forcer->blockerBottom->pivot(), Vector2(0.5f, 1));
  forcer->Reset();  // finds what it made
  EXPECT_EQ(forcer->blockerRoot->transform()->childCount(), 4);

  // Centred at (100, -200) with a size of 300 by 100, the target spans x from -50 to 250 and y
  // from -250 to -150. These four edges are the positions expected below.
  engine::RectTransform* target = MakeRect("Target", root(), {0.5f, 0.5f}, {100, -200}, {300, 100});
  forcer->Show(target);
  EXPECT_TRUE(forcer->IsActive());
  EXPECT_NEAR(forcer->blockerTop->localPosition().y, -150, 1e-3);
  EXPECT_NEAR(forcer->blockerBottom->localPosition().y, -250, 1e-3);
  EXPECT_NEAR(forcer->blockerLeft->localPosition().x, -50, 1e-3);
  EXPECT_NEAR(forcer->blockerRight->localPosition().x, 250, 1e-3);

  // With autoUpdate the blockers follow the target on the next step, without another Show. At the
  // centre its left edge is 0 - 150 = -150.
  forcer->autoUpdate = true;
  target->SetAnchoredPosition({0, 0});
  Step();
  EXPECT_NEAR(forcer->blockerLeft->localPosition().x, -150, 1e-3);
  forcer->Hide();
  EXPECT_FALSE(forcer->IsActive());
}

// ---- enumeration dropdowns ----

enum class Finish { Matte, Gloss, Satin };

// Supplies the names of the enumeration's members in the order the dropdown lists them. The
// unnamed parameter serves only to choose the overload by type. The array is static because the
// returned span does not own its elements.
std::span<const engine::EnumName<Finish>> AssetEnumNames(Finish) {
  static constexpr std::array<engine::EnumName<Finish>, 3> names{
      {{"Matte", Finish::Matte}, {"Gloss", Finish::Gloss}, {"Satin", Finish::Satin}}};
  return names;
}

// Puts the plain dropdown and the behaviour that fills it on one object and links them before the
// scope closes.
class DropdownTest : public uitest::UiTest {
 protected:
  DropdownTest() {
    engine::BuildScope scope;
    engine::RectTransform* rect = MakeRect("Dropdown", root(), {0.5f, 0.5f}, {0, 0}, {400, 90});
    control = rect->gameObject()->AddComponent<engine::Dropdown>();
    dropdown = rect->gameObject()->AddComponent<EnumPropertyDropdown>();
    dropdown->dropdown = control;
  }

  std::vector<std::string> OptionTexts() const {
    std::vector<std::string> texts;
    for (const auto& o : control->options) texts.push_back(o.text);
    return texts;
  }

  engine::Dropdown* control = nullptr;
  EnumPropertyDropdown* dropdown = nullptr;
};

TEST_F(DropdownTest, OffersTheMembersOfAnEnumerationProperty) {
  // An option left from before must vanish, which shows that SetUp replaces the list and does not
  // append to it.
  control->AddOptions({"stale"});
  auto* owner = engine::GameObject::Create("Owner");
  ASSERT_TRUE(dropdown->SetUp(owner, {"finish", EnumType::Of<Finish>("Finish")}));
  EXPECT_EQ(OptionTexts(), (std::vector<std::string>{"Matte", "Gloss", "Satin"}));
  EXPECT_EQ(dropdown->target.get(), owner);
  control->SetValue(2);  // the handler writes nothing back
  EXPECT_EQ(control->value(), 2);
}

TEST_F(DropdownTest, RefusesAPropertyThatIsNotAnEnumeration) {
  auto* owner = engine::GameObject::Create("Owner");
  // The missing enumeration type is what marks the property as unsuitable. The refusal must leave
  // no options and no field behind, besides the logged error.
  EXPECT_FALSE(dropdown->SetUp(owner, {"speed", std::nullopt}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "speed is not an enum field"));
  EXPECT_TRUE(OptionTexts().empty());
  EXPECT_FALSE(dropdown->field.has_value());
}

// ---- sprite toggle ----

TEST_F(DropdownTest, ToggleSpriteShowsTheSpriteOfItsState) {
  // The texture is declared before the two sprites made from it, so it is destroyed after them. on
  // and off own the sprites, and the toggle is handed plain pointers.
  engine::Texture2D texture(4, 4);
  auto on = engine::Sprite::Create(&texture);
  auto off = engine::Sprite::Create(&texture);
  engine::Image* image = MakeImage("Toggle", root(), {0, 0}, {100, 100});
  auto* toggle = image->gameObject()->AddComponent<TarsinExtra::ToggleSprite>();
  toggle->spriteOn = on.get();
  toggle->spriteOff = off.get();
  toggle->UpdateSprite(true);  // no image yet: nothing
  EXPECT_EQ(image->sprite.get(), nullptr);
  // Assigning the image does not draw anything by itself; the next UpdateSprite call picks the
  // sprite from its argument.
  toggle->image = image;
  toggle->UpdateSprite(true);
  EXPECT_EQ(image->sprite.get(), on.get());
  toggle->UpdateSprite(false);
  EXPECT_EQ(image->sprite.get(), off.get());
}

}  // namespace
