// A dropdown opened and chosen from with a finger.

#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Dropdown;
using engine::FingerInput;
using engine::Vector2;
using uitest::UiTest;

// Drives a dropdown with three options through injected finger taps and checks its open state,
// value, caption and notifications. The constructor builds the control and records what
// onValueChanged reports in changes. Tap runs frames of the fixture, and Row turns an option index
// into the pixel to tap.
class DropdownTest : public UiTest {
 protected:
  // 300 x 80 at the centre; its list opens below, 90 units (45 pixels) a row.
  DropdownTest() {
    engine::RectTransform* rect = MakeRect("Dropdown", root(), {0.5f, 0.5f}, {0, 0}, {300, 80});
    rect->gameObject()->AddComponent<engine::Image>();
    dropdown = rect->gameObject()->AddComponent<Dropdown>();
    caption = MakeRect("Caption", rect, {0.5f, 0.5f}, {0, 0}, {300, 80})->gameObject()->AddComponent<engine::Text>();
    // The caption covers the whole control and is its child, so as a raycast target it would take
    // the taps in place of the image below it.
    caption->raycastTarget = false;
    dropdown->captionText = caption;
    dropdown->AddOptions({"Wood", "Paint", "Gold"});
    dropdown->onValueChanged.Add(engine::Event<int>::Handler::FromCallable([this](int v) { changes.push_back(v); }));
  }

  // Press and release get a frame each, so the event system sees the finger down before it sees it
  // lifted.
  void Tap(Vector2 p) {
    FingerInput::InjectDown(0, p);
    Step();
    FingerInput::InjectUp(0, p);
    Step();
  }
  // The control's lower edge is 20 pixels below the centre, at y 460. Row 0 is centred half a row
  // lower, at 437.5, and row 2 at 347.5.
  static Vector2 Row(int i) { return {270, 437.5f - 45.0f * static_cast<float>(i)}; }

  Dropdown* dropdown = nullptr;
  engine::Text* caption = nullptr;
  std::vector<int> changes;
};

TEST_F(DropdownTest, ChoosingAnOptionSetsTheValueAndCloses) {
  EXPECT_EQ(caption->text, "Wood");
  Tap({270, 480});
  ASSERT_TRUE(dropdown->expanded());
  Tap(Row(2));
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text, "Gold");
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_EQ(dropdown->transform()->Find("Dropdown List"), nullptr);

  // Choosing the same option again changes nothing.
  Tap({270, 480});
  Tap(Row(2));
  EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(DropdownTest, AClickElsewhereClosesWithoutChoosing) {
  MakeImage("Behind", root(), {0, -700}, {300, 100});
  Tap({270, 480});
  ASSERT_TRUE(dropdown->expanded());
  // The open list draws and takes hits over every other canvas.
  EXPECT_EQ(eventSystem->RaycastTop(Row(0)).gameObject->name(), "Item 0: Wood");
  // Three rows of 45 pixels reach from y 460 down to 325, so this tap lands below the list.
  Tap({270, 305});
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, DoesNotOpenWhenNotInteractable) {
  dropdown->interactable = false;
  Tap({270, 480});
  EXPECT_FALSE(dropdown->expanded());
  // Switched back on so that the second attempt is stopped by the canvas group alone.
  dropdown->interactable = true;
  dropdown->gameObject()->AddComponent<engine::CanvasGroup>()->interactable = false;
  Tap({270, 480});
  EXPECT_FALSE(dropdown->expanded());
}

TEST_F(DropdownTest, DestroyingAnOpenDropdownTakesItsListAlong) {
  Tap({270, 480});
  ASSERT_TRUE(dropdown->expanded());
  engine::DestroyImmediate(dropdown->gameObject());
  Step();
  EXPECT_EQ(root()->Find("Blocker"), nullptr);
  // Nothing is left to take the tap.
  EXPECT_FALSE(eventSystem->IsScreenPointOverGui({270, 480}));
  // Nothing is expected of this tap beyond running: it sends a press and a release through the
  // event system once the dropdown is gone.
  Tap({270, 480});
}

TEST_F(DropdownTest, ValuesAreClampedToTheOptions) {
  // With three options 9 becomes index 2 and is reported; the -3 below becomes 0 without a report,
  // so changes holds just the 2.
  dropdown->SetValue(9);
  EXPECT_EQ(dropdown->value(), 2);
  dropdown->SetValueWithoutNotify(-3);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(changes, std::vector<int>{2});
  dropdown->ClearOptions();
  EXPECT_EQ(caption->text, "");
}

}  // namespace
