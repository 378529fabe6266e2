// The kit's button: a tap on its face clicks it once, a press grows face,
// shadow and label together and a release brings them back, and the style
// and shape reach the face.

#include <array>

#include <gtest/gtest.h>

#include "engine/ui/UiKitArt.h"
#include "framework/uikit/KitButton.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::Vector2;
namespace kit = engine::kit;

class KitButtonTest : public uitest::UiTest {
 protected:
  // 1/32 is exact in binary, so repeated frames add up without rounding.
  static constexpr double kFrame = 1.0 / 32.0;

  // Canvases are brought up to date first, so the corners reflect the latest scale. Corners 0 and
  // 2 are diagonal opposites and are enough to span the rectangle.
  static Rect OnScreen(const engine::RectTransform* rect) {
    engine::Canvas::ForceUpdateCanvases();
    const std::array<engine::Vector3, 4> c = rect->GetWorldCorners();
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
  }
};

TEST_F(KitButtonTest, ATapOnTheFaceClicksOnce) {
  const KitButton play = MakeKitButton(engine::Centred("Play", root(), {0, 0}, {600, 170}), "PLAY");
  int clicks = 0;
  play.button->onClick.Add(play.button, [&] { ++clicks; });
  // The tap below is aimed at the button's object, so this makes sure that it is the face which
  // takes the click.
  ASSERT_EQ(play.button->gameObject(), play.face.panel.rect->gameObject());
  Tap(play.button->gameObject());
  EXPECT_EQ(clicks, 1);
}

TEST_F(KitButtonTest, APressGrowsTheWholeButtonAndAReleaseBringsItBack) {
  const KitButton play = MakeKitButton(engine::Centred("Play", root(), {0, 0}, {600, 170}), "PLAY");
  Step(kFrame);
  const Rect face = OnScreen(play.face.panel.face->rectTransform());
  const Rect shadow = OnScreen(play.face.panel.shadow->rectTransform());
  const Rect label = OnScreen(play.face.label->rectTransform());
  // Taken from the button and not written as a number, so a new default scale does not break the
  // checks.
  const float grown = play.button->activeScale;

  const Vector2 centre = face.center();
  engine::FingerInput::InjectDown(0, centre);
  // Six frames make 0.1875 s, by which time the growth must have reached its full scale.
  for (int i = 0; i < 6; ++i) Step(kFrame);
  EXPECT_NEAR(OnScreen(play.face.panel.face->rectTransform()).width(), face.width() * grown, 1e-2f);
  EXPECT_NEAR(OnScreen(play.face.panel.shadow->rectTransform()).width(), shadow.width() * grown, 1e-2f);
  EXPECT_NEAR(OnScreen(play.face.label->rectTransform()).height(), label.height() * grown, 1e-2f);

  engine::FingerInput::InjectUp(0, centre);
  for (int i = 0; i < 6; ++i) Step(kFrame);
  EXPECT_NEAR(OnScreen(play.face.panel.face->rectTransform()).width(), face.width(), 1e-2f);
  // The lower edge depends on position as well as size, so this also catches a shadow that returns
  // to its width but not to its offset.
  EXPECT_NEAR(OnScreen(play.face.panel.shadow->rectTransform()).yMin(), shadow.yMin(), 1e-2f);
}

TEST_F(KitButtonTest, StyleAndShapeReachTheFace) {
  const KitButton close = MakeKitButton(engine::Centred("Close", root(), {0, 0}, {130, 130}), "x",
                                        kit::ButtonStyle::Quiet, kit::Shape::Round);
  EXPECT_EQ(close.face.panel.face->color, kit::Theme().colors.panel);
  EXPECT_EQ(close.face.label->color, kit::Theme().colors.text);
  // 65 is half of the 130 side, so the rounded corners meet and the square becomes a circle.
  EXPECT_EQ(close.face.panel.face->sprite.get(), engine::UiKitArt::Current().Rounded(65)) << "a disc";
  EXPECT_FALSE(close.button->invokeOnce) << "left to the caller";
}

}  // namespace
