// The kit's builders on a 540 x 960 screen: the scene canvas and its event
// system, a panel's shadow under its face and the hits it takes, the button
// styles, labels that never shrink below the readable size, glyphs and
// icons, the progress bar's fill, and labels bound to a value or an event.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiKitArt.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::RectTransform;
using engine::TextRole;
using engine::Vector2;
namespace kit = engine::kit;

// Builds panels, buttons, labels, icons and bars with the kit, then checks the objects that come
// back, their rectangles on the screen and how they react to touches and passing frames. This
// class counts the clicks that reach its object, which shows where a press ended up. Expected
// colours, sizes and radii are mostly read from the theme, so the tests follow a changed theme.
// Layout is checked in pixels at half the canvas scale. Bound labels and the bar need frames to
// run before a later change shows.
class ClickCounter : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(const engine::PointerEventData&) override { ++clicks; }
};

// Inherits the half-scale canvas and the event system, which two of the tests destroy or rely on
// for presses.
class UiKitBuildersTest : public uitest::UiTest {
 protected:
  // Centred on the canvas unless a position is given, so boxes made in one test overlap and a
  // later one lies on top.
  RectTransform* Box(const std::string& name, Vector2 size, Vector2 position = {0, 0}) {
    return engine::Centred(name, root(), position, size);
  }

  // The rectangle on the screen, in pixels.
  static Rect OnScreen(const RectTransform* rect) {
    // Brings layout and canvas scale up to date first, since a rectangle may have been built or
    // resized in the same frame.
    engine::Canvas::ForceUpdateCanvases();
    // Corners 0 and 2 are the lower left and upper right. They describe the whole rectangle only
    // while it is not rotated.
    const std::array<engine::Vector3, 4> c = rect->GetWorldCorners();
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
  }

  const engine::UiTheme& theme() const { return kit::Theme(); }
};

TEST_F(UiKitBuildersTest, ASceneCanvasBringsAnEventSystemFirstAndOnlyWhenAskedAndNoneIsThere) {
  engine::Canvas* plain = kit::NewSceneCanvas("Plain", false, 3);
  EXPECT_EQ(plain->sortingOrder, 3);
  EXPECT_NE(plain->gameObject()->GetComponent<engine::CanvasScaler>(), nullptr);
  // The canvas must carry a RectTransform, or rectangles could not be anchored inside it.
  EXPECT_NE(dynamic_cast<RectTransform*>(plain->transform()), nullptr);

  kit::NewSceneCanvas("Asking", true);
  EXPECT_EQ(engine::FindObjectsOfType<engine::EventSystem>().size(), 1u) << "the fixture's is enough";

  // Destroyed at once, so that the next call finds no event system and has to make one.
  engine::DestroyImmediate(eventSystem->gameObject());
  engine::Canvas* canvas = kit::NewSceneCanvas("Own", true);
  const std::vector<engine::EventSystem*> systems = engine::FindObjectsOfType<engine::EventSystem>();
  ASSERT_EQ(systems.size(), 1u);
  // Made before the canvas, so its input step runs before the canvas's behaviours.
  const auto& roots = canvas->gameObject()->scene()->roots();
  // Both start one past the last root, meaning not found, so an event system that is no root
  // object fails the comparison.
  std::size_t systemAt = roots.size(), canvasAt = roots.size();
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (roots[i].get() == systems[0]->gameObject()) systemAt = i;
    if (roots[i].get() == canvas->gameObject()) canvasAt = i;
  }
  EXPECT_LT(systemAt, canvasAt);
}

TEST_F(UiKitBuildersTest, APanelsShadowLiesUnderItsFaceGrownByTheBlurAndMovedDown) {
  RectTransform* card = Box("Card", {600, 400});
  const kit::Panel panel = kit::AddPanel(card, Color::white);
  ASSERT_NE(panel.shadow, nullptr);
  ASSERT_NE(panel.face, nullptr);
  // Children draw in order: the shadow first, then the face, then content.
  RectTransform* content = engine::Filling("Content", card);
  EXPECT_EQ(card->GetChild(0), panel.shadow->transform());
  EXPECT_EQ(card->GetChild(1), panel.face->transform());
  EXPECT_EQ(card->GetChild(2), content);

  const float scale = 0.5f;  // 540 / 1080
  // Theme sizes are in canvas units and the rectangles below in pixels; a blur of 20 units would
  // show as 10 pixels.
  const float blur = theme().shadowBlur * scale;
  const float drop = theme().shadowOffset * scale;
  const Rect face = OnScreen(panel.face->rectTransform());
  const Rect shadow = OnScreen(panel.shadow->rectTransform());
  EXPECT_EQ(face, OnScreen(card));
  EXPECT_NEAR(shadow.xMin(), face.xMin() - blur, 1e-3f);
  EXPECT_NEAR(shadow.xMax(), face.xMax() + blur, 1e-3f);
  // The screen's y grows upwards, so moving down takes the drop off both the lower and the upper
  // edge. The shadow is taller than the face by two blurs, whatever the drop is.
  EXPECT_NEAR(shadow.yMin(), face.yMin() - blur - drop, 1e-3f);
  EXPECT_NEAR(shadow.yMax(), face.yMax() + blur - drop, 1e-3f);

  // Compares pointers, so the art has to hand out the same sprite whenever it is asked for the
  // same radius.
  EXPECT_EQ(panel.face->sprite.get(), engine::UiKitArt::Current().Rounded(theme().cornerRadius));
  EXPECT_EQ(panel.shadow->sprite.get(), engine::UiKitArt::Current().Shadow(theme().cornerRadius));
  EXPECT_EQ(panel.face->type, engine::Image::Type::Sliced);
  // The shadow reaches past the face, so as a target it would take presses outside the visible
  // panel.
  EXPECT_FALSE(panel.shadow->raycastTarget);
  EXPECT_EQ(panel.shadow->color, theme().colors.shadow);
}

TEST_F(UiKitBuildersTest, CornersAreTheThemesOrHalfTheShorterSideWhenRoundOrLess) {
  struct Case {
    const char* name;
    kit::Shape shape;
    Vector2 size;
    float radius;
  };
  // Round takes half the shorter side: 400 x 120 gives 60. Rounded takes the theme's radius unless
  // half the shorter side is less: 600 x 50 gives 25.
  const std::vector<Case> cases = {
      {"pill", kit::Shape::Round, {400, 120}, 60},
      {"tall pill", kit::Shape::Round, {90, 300}, 45},
      {"disc", kit::Shape::Round, {220, 220}, 110},
      {"card", kit::Shape::Rounded, {600, 400}, kit::Theme().cornerRadius},
      // Lower than two radii: the corners would squash into ellipses.
      {"thin bar", kit::Shape::Rounded, {600, 50}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kit::Panel panel = kit::AddPanel(Box(c.name, c.size), Color::white, c.shape, false);
    EXPECT_EQ(panel.shadow, nullptr);
    // Without a shadow the face is the only child, so no empty object is left in its place.
    EXPECT_EQ(panel.rect->childCount(), 1);
    EXPECT_EQ(panel.face->sprite.get(), engine::UiKitArt::Current().Rounded(c.radius));
  }

  // A bar stretched along the top of a parent not laid out yet (built before
  // its canvas is scaled) keeps the theme's corners, whatever size it has now.
  RectTransform* unsized = engine::NewRect("Unsized", root());
  unsized->SetSizeDelta({100, 100});
  // Stretched across a parent 100 wide, the bar is 100 - 80 = 20 wide for now. Taking half of that
  // would fix its corners at 10, even after the parent grows.
  RectTransform* bar = engine::MakeRect("Bar", unsized, {0, 1}, {1, 1}, {0, -130}, {-80, 170});
  // Makes sure the bar is too narrow for two full corners, otherwise the check below would prove
  // nothing.
  ASSERT_LT(bar->rect().width(), 2 * kit::Theme().cornerRadius);
  EXPECT_EQ(kit::AddPanel(bar, Color::white).face->sprite.get(),
            engine::UiKitArt::Current().Rounded(kit::Theme().cornerRadius));
}

TEST_F(UiKitBuildersTest, APanelTakesTheHitAndAPressOnItReachesItsRectangle) {
  RectTransform* under = Box("Under", {800, 800});
  auto* behind = engine::AddImage(under, Color::white)->gameObject()->AddComponent<ClickCounter>();
  RectTransform* card = Box("Card", {400, 300});
  kit::AddPanel(card, Color::white);
  // The counter sits on the card while the image that takes the hit is its child, so the click has
  // to travel up to the parent.
  auto* onCard = card->gameObject()->AddComponent<ClickCounter>();

  Tap(card->gameObject());
  EXPECT_EQ(onCard->clicks, 1);
  EXPECT_EQ(behind->clicks, 0) << "the panel blocks what lies under it";

  // Just below the card, where only its shadow is drawn, the press goes through.
  const Rect face = OnScreen(card);
  // Four pixels below the face, still well inside the 800-unit square behind it: the card ends 75
  // pixels under the centre and the square 200.
  const Vector2 belowCard(face.center().x, face.yMin() - 4);
  engine::FingerInput::InjectDown(0, belowCard);
  // The press gets a frame of its own before the release, so the event system sees a down and then
  // an up.
  Step();
  engine::FingerInput::InjectUp(0, belowCard);
  Step();
  EXPECT_EQ(behind->clicks, 1);
}

TEST_F(UiKitBuildersTest, ButtonStylesTakeTheThemesColoursAndALabelThatTakesNoHits) {
  struct Case {
    kit::ButtonStyle style;
    Color fill, text;
  };
  const engine::UiTheme::Palette& colors = theme().colors;
  // The main and reward styles share one text colour, while the quiet one looks like a plain panel
  // with ordinary text.
  const std::vector<Case> cases = {{kit::ButtonStyle::Main, colors.accent, colors.textOnColor},
                                   {kit::ButtonStyle::Reward, colors.reward, colors.textOnColor},
                                   {kit::ButtonStyle::Quiet, colors.panel, colors.text}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    const kit::ButtonFace face = kit::AddButtonFace(Box("Button", {600, 170}), "PLAY", c.style);
    EXPECT_EQ(face.panel.face->color, c.fill);
    // A button keeps its panel's shadow in all three styles.
    ASSERT_NE(face.panel.shadow, nullptr);
    ASSERT_NE(face.label, nullptr);
    EXPECT_EQ(face.label->text, "PLAY");
    EXPECT_EQ(face.label->color, c.text);
    EXPECT_EQ(face.label->fontSize, theme().button.size);
    EXPECT_EQ(face.label->font, theme().button.face);
    // The press has to fall through the label to the face, or the text would take the hit in the
    // middle of the button.
    EXPECT_FALSE(face.label->raycastTarget);
    EXPECT_EQ(face.label->transform()->parent(), face.panel.rect) << "the label goes where the button goes";
  }
}

TEST_F(UiKitBuildersTest, ALabelShrinksToFitButNeverBelowTheSmallestSize) {
  engine::Text* fits = kit::AddLabel(Box("Fits", {800, 200}), "Level 12", TextRole::Title);
  // The theme's size is the upper limit: a label with room to spare does not grow past it.
  EXPECT_EQ(fits->usedFontSize(), theme().title.size);
  EXPECT_EQ(fits->font, theme().title.face);
  EXPECT_EQ(fits->color, theme().colors.text);

  engine::Text* longer =
      kit::AddLabel(Box("Longer", {500, 120}), "Your workshop earned coins while you were away", TextRole::Body);
  // Too long for the box at the body size, so it must shrink, yet the readable minimum still
  // holds.
  EXPECT_LT(longer->usedFontSize(), theme().body.size);
  EXPECT_GE(longer->usedFontSize(), theme().minTextSize);

  // Four hundred letters without a space cannot fit 200 x 60 even at the smallest size, so the
  // label stops at the limit and lets the text be too big.
  const std::string tooLong(400, 'w');
  // A colour passed in replaces the theme's text colour, which the first label got by leaving it
  // out.
  engine::Text* cramped = kit::AddLabel(Box("Cramped", {200, 60}), tooLong, TextRole::Caption, Color::white);
  EXPECT_EQ(cramped->usedFontSize(), theme().minTextSize);
  EXPECT_EQ(cramped->color, Color::white);
}

TEST_F(UiKitBuildersTest, AGlyphFillsItsRectangleAndAnIconKeepsItsAspect) {
  RectTransform* box = Box("Tick", {150, 150});
  engine::Text* glyph = kit::AddGlyph(box, "\xE2\x9C\x93", Color::white);  // U+2713
  EXPECT_EQ(glyph->font, engine::FontFace::Bold);
  EXPECT_LE(glyph->renderedSize().y, 150);
  // Together with the check above, the height must lie between half the box and the whole of it,
  // so a glyph left at a small fixed size fails.
  EXPECT_GT(glyph->renderedSize().y, 75) << "as large as the rectangle holds";
  EXPECT_FALSE(glyph->raycastTarget);

  engine::Texture2D picture(64, 32);
  engine::Image* icon = kit::AddIcon(Box("Icon", {200, 200}), &picture, Color::white);
  // The icon shows the caller's own texture and not a copy, so the texture has to stay alive as
  // long as the icon uses it.
  EXPECT_EQ(icon->mainTexture(), &picture);
  // The picture is twice as wide as it is high, so filling the square box without this would
  // stretch it.
  EXPECT_TRUE(icon->preserveAspect);
  EXPECT_FALSE(icon->raycastTarget);
}

TEST_F(UiKitBuildersTest, TheProgressBarFillGrowsFromADotToTheWholeTrack) {
  // A 600 x 60 track with an 8-unit inset: the fill is 44 high and 44 to 584 wide.
  RectTransform* track = Box("Bar", {600, 60});
  engine::ProgressBar* bar = kit::AddProgressBar(track, theme().colors.reward);
  ASSERT_TRUE(bar->fill);
  struct Case {
    float value;
    float shown;
    bool visible;
    float width;
  };
  // The width is 44 + value * (584 - 44), so 0.5 gives 314 and 0.001 gives 44.54. It starts at the
  // fill's height, which keeps the round ends whole. Values outside 0 to 1 are clamped and NaN
  // counts as 0.
  const std::vector<Case> cases = {{-1, 0, false, 0},     {0, 0, false, 0},     {0.001f, 0.001f, true, 44.54f},
                                   {0.5f, 0.5f, true, 314}, {1, 1, true, 584}, {3, 1, true, 584},
                                   {std::nanf(""), 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    bar->SetValue(c.value);
    EXPECT_FLOAT_EQ(bar->value(), c.shown);
    EXPECT_EQ(bar->fill->gameObject()->activeSelf(), c.visible);
    // A hidden fill has no width worth checking: at zero it is switched off, not drawn as a dot.
    if (!c.visible) continue;
    const Rect fill = bar->fill->rect();
    EXPECT_NEAR(fill.width(), c.width, 1e-2f);
    EXPECT_NEAR(fill.height(), 44, 1e-3f);
    // The inset of 8 units is 4 pixels at half scale.
    EXPECT_NEAR(OnScreen(bar->fill.get()).xMin(), OnScreen(track).xMin() + 4, 1e-3f) << "from the left end";
  }

  // A wider track lays the fill out again after the next Update.
  bar->SetValue(1);
  track->SetSizeDelta({800, 60});
  // The value is not set again after the track widens, so the bar has to notice the new size by
  // itself: 800 - 16 = 784.
  Step();
  EXPECT_NEAR(bar->fill->rect().width(), 784, 1e-2f);
}

TEST_F(UiKitBuildersTest, ALabelBoundToAValueFormatsOnlyWhenItChanges) {
  // The bound functions below hold references to these three counters, which therefore have to
  // outlive the binding.
  int gold = 1250;
  int reads = 0;
  int formats = 0;
  engine::Text* label = kit::AddLabel(Box("Gold", {400, 120}), "", TextRole::Number);
  // The comma counts the read and then returns the gold, so reads and formats can be told apart.
  kit::BindLabel(
      label, [&] { return ++reads, gold; },
      [&](const int& v) {
        ++formats;
        return std::to_string(v);
      });
  EXPECT_EQ(label->text, "1250") << "right before the first frame";

  Run(5);
  EXPECT_EQ(label->text, "1250");
  // The one format is the one made while binding; the five frames compare the value and stop
  // there.
  EXPECT_EQ(formats, 1) << "a steady value is not formatted again";
  gold = 900;
  Step();
  EXPECT_EQ(label->text, "900");
  EXPECT_EQ(formats, 2);

  const int readsBefore = reads;
  // This destruction waits for a later point in the frame, so one more read is allowed before the
  // binding ends.
  engine::Destroy(label->gameObject());
  Run(3);
  EXPECT_LE(reads, readsBefore + 1) << "no reads once the label is gone";
}

TEST_F(UiKitBuildersTest, ALabelBoundToAnEventFollowsItAndLetsGoWhenDestroyed) {
  engine::Event<int, const std::string&> changed;
  engine::Text* label = kit::AddLabel(Box("Count", {400, 120}), "-", TextRole::Number);
  kit::BindLabel(label, changed, [](int n, const std::string& unit) { return std::to_string(n) + " " + unit; });
  // An event has no current value to ask for, so the label keeps its first text until the event
  // fires.
  EXPECT_EQ(label->text, "-");
  changed.Invoke(3, "stars");
  EXPECT_EQ(label->text, "3 stars");

  // Destroyed at once, so the label is already gone when the event fires again.
  engine::DestroyImmediate(label->gameObject());
  changed.Invoke(4, "stars");  // must not write into the destroyed label
  // Counted after the call, so the handler may be dropped either with the label or during that
  // last call.
  EXPECT_EQ(changed.Count(), 0u);
}

}  // namespace
