// Switcher: the binders of the chosen state write their converted data into
// their targets in order, and bindOnEnable applies the (virtual) state on
// every switch-on.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/uikit/Switcher.h"
#include "tests/support/EngineFixture.h"

namespace {

// Takes its state from a flag that the test flips directly, so the tests can tell whether the
// switch-on asks the virtual State() or relies on the stored _state.
class LiveSwitcher : public Switcher {
 public:
  bool live = false;
  bool State() const override { return live; }
};

class SwitcherTest : public testsupport::EngineTest {
 protected:
  SwitcherTest() {
    label = engine::GameObject::CreateWith<engine::RectTransform>("Label")->AddComponent<engine::Text>();
  }

  // Builds a binder that carries a fixed text through the given converter into the "text" member
  // of the shared label. All binders write to the same place, so the label shows which one wrote
  // last.
  Switcher::Binder TextBinder(const std::string& value, DataConverter::Type convert = DataConverter::Type::None) {
    Switcher::Binder binder;
    binder.data.kind = BindingData::Kind::Text;
    binder.data.text = value;
    binder.converter.type = convert;
    binder.target = DataBinder::Member(BindingRegistry::Reference(label), "text");
    return binder;
  }

  template <class S>
  S* MakeSwitcher(bool bindOnEnable) {
    engine::BuildScope scope;
    S* s = engine::GameObject::Create("Switch")->AddComponent<S>();
    // Set before the scope closes, since the switch-on that follows reads bindOnEnable and the two
    // lists.
    s->bindOnEnable = bindOnEnable;
    s->onStates = {TextBinder("first"), TextBinder("hold", DataConverter::Type::UpperCaseString)};
    s->offStates = {TextBinder("released")};
    return s;
  }

  engine::Text* label = nullptr;
};

TEST_F(SwitcherTest, SwitchWritesTheChosenBindersInOrder) {
  Switcher* s = MakeSwitcher<Switcher>(false);
  EXPECT_EQ(label->text, "");  // no bindOnEnable: nothing written on the switch-on
  s->Switch(true);
  EXPECT_EQ(label->text, "HOLD");  // the later binder wrote last, through its converter
  EXPECT_TRUE(s->State());
  s->Switch(false);
  EXPECT_EQ(label->text, "released");
  EXPECT_FALSE(s->_state);
}

TEST_F(SwitcherTest, BindOnEnableAppliesTheLiveStateEachTimeItIsSwitchedOn) {
  LiveSwitcher* s = MakeSwitcher<LiveSwitcher>(true);
  // live is still false, so the switch-on at the end of MakeSwitcher has already written the off
  // text.
  EXPECT_EQ(label->text, "released");
  s->live = true;
  s->gameObject()->SetActive(false);
  // Overwriting the label while the switcher is off proves that the text seen later was written by
  // the new switch-on. The same is done below for the component's own switch.
  label->text = "changed meanwhile";
  s->gameObject()->SetActive(true);
  EXPECT_EQ(label->text, "HOLD");
  s->SetEnabled(false);
  label->text = "changed meanwhile";
  s->SetEnabled(true);
  EXPECT_EQ(label->text, "HOLD");
  EXPECT_TRUE(s->didInit);
}

}  // namespace
