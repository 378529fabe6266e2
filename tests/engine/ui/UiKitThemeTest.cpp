// The kit's theme and shared pictures: the shipped asset is the built-in
// theme, a bad asset is named with its field and the built-in theme stands
// in, colours in hex, and the pictures: made once per engine, gone with it,
// corners of the asked radius, a shadow that fades out over the blur.

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiKitArt.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::LogLevel;
using engine::UiKitArt;
using engine::UiTheme;
using nlohmann::json;

// Asks the running engine for the kit's theme and generated sprites, and compares the answers with
// UiTheme::Defaults() or with geometry worked out from radius and blur. The fixture's engine
// serves the outer checks. Where a fresh start or an ending matters, a second engine::Engine lives
// in an inner scope, and its theme and sprites are its own. ShippedAsset gives the bad-asset test
// a valid theme to spoil. ParseHexColor is tested on its own, without an engine.
class UiKitThemeTest : public testsupport::EngineTest {
 protected:
  static json ShippedAsset() {
    std::ifstream in(std::string(WOODPIECE_SOURCE_ASSETS) + "/UITheme.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of a
    // throw, so callers must check is_discarded() before they edit the result.
    return json::parse(in, nullptr, false);
  }
};

TEST_F(UiKitThemeTest, TheShippedAssetIsTheBuiltInTheme) {
  // The fallback must look like the game: the two are kept equal.
  const UiTheme* shipped = engine::Resources::Load<UiTheme>(UiTheme::kAssetName);
  ASSERT_NE(shipped, nullptr) << engine::Resources::LastError();
  EXPECT_TRUE(*shipped == UiTheme::Defaults());
  EXPECT_TRUE(engine::kit::Theme() == UiTheme::Defaults());
  // Equality alone would also hold if the asset had failed to load and the built-in theme had
  // stepped in. The absence of errors is what shows that the asset itself was read.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // Nothing in it is smaller than the readable size.
  for (engine::TextRole role : {engine::TextRole::Title, engine::TextRole::Body, engine::TextRole::Button,
                                engine::TextRole::Number, engine::TextRole::Caption}) {
    EXPECT_GE(shipped->style(role).size, 28);
  }
}

TEST_F(UiKitThemeTest, ABadAssetIsNamedWithItsFieldAndTheBuiltInThemeStandsIn) {
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;  // null: no file at all
    std::string error;                 // part of the error line
  };
  // After the first two entries, each one changes a single field of an otherwise valid asset, so
  // the field named in the error can only be the spoiled one. "#12345" fails on its length: five
  // digits, where six or eight are needed.
  const std::vector<Case> cases = {
      {"missing", nullptr, "UITheme"},
      {"not JSON", [](json& j) { j = "{"; }, "UITheme.json"},
      {"a colour left out", [](json& j) { j["colors"].erase("accent"); }, "colors.accent"},
      {"a colour that is no colour", [](json& j) { j["colors"]["gold"] = "#12345"; }, "colors.gold"},
      {"a colour without its hash", [](json& j) { j["colors"]["gold"] = "F9BE3E"; }, "colors.gold"},
      {"text below the smallest size", [](json& j) { j["text"]["caption"]["size"] = 20; }, "text.caption.size"},
      {"a smallest size below the bound", [](json& j) { j["minTextSize"] = 4; }, "minTextSize"},
      {"a blur beyond the bound", [](json& j) { j["shape"]["shadowBlur"] = 1000; }, "shape.shadowBlur"},
      {"a negative radius", [](json& j) { j["shape"]["cornerRadius"] = -1; }, "shape.cornerRadius"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder folder;
    // Without a spoil function nothing is written to the folder, which makes the missing-file
    // case.
    if (c.spoil) {
      json asset = ShippedAsset();
      ASSERT_FALSE(asset.is_discarded());
      c.spoil(asset);
      // The "not JSON" case turns the whole value into the string "{". dump() would write it in
      // quotes, which is valid JSON, so a string is written raw.
      folder.Write("UITheme.json", asset.is_string() ? asset.get<std::string>() : asset.dump());
    }
    // Declared outside the engine's scope, so the captured lines can still be read once the engine
    // is gone.
    engine::LogCapture caught;
    {
      // An engine of its own, as a run that starts with this asset.
      engine::Engine run;
      // The roots must be set before the first Theme() call, which has to find this folder's asset
      // and not the shipped one.
      engine::Resources::SetRoots({folder.path()});
      EXPECT_TRUE(engine::kit::Theme() == UiTheme::Defaults());
    }
    EXPECT_TRUE(caught.Contains(LogLevel::Error, c.error)) << "no error naming " << c.error;
    EXPECT_TRUE(caught.Contains(LogLevel::Error, "the built-in theme stands in"));
  }
}

TEST(UiThemeHexTest, ReadsSixOrEightHexDigitsAfterAHash) {
  struct Case {
    const char* text;
    bool ok;
    Color color;
  };
  // Each channel is its byte divided by 255: 80 in hex is 128 and 40 is 64, so "#ff800040" has
  // alpha 64/255, while six digits leave alpha at 1. The "-F" row guards against number parsers
  // that accept a sign.
  const std::vector<Case> cases = {
      {"#FF8000", true, Color(1, 128 / 255.0f, 0, 1)},
      {"#ff800040", true, Color(1, 128 / 255.0f, 0, 64 / 255.0f)},
      {"#000000", true, Color(0, 0, 0, 1)},
      {"FF8000", false, {}},
      {"#FF80", false, {}},
      {"#FF80000", false, {}},
      {"#GG8000", false, {}},
      {"#-F8000", false, {}},
      {"#FF8000 ", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts from a grey that no case expects, so a parse that returned true without writing the
    // colour would fail below.
    Color read(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(engine::ParseHexColor(c.text, read), c.ok);
    if (!c.ok) continue;
    EXPECT_FLOAT_EQ(read.r, c.color.r);
    EXPECT_FLOAT_EQ(read.g, c.color.g);
    EXPECT_FLOAT_EQ(read.b, c.color.b);
    EXPECT_FLOAT_EQ(read.a, c.color.a);
  }
}

TEST_F(UiKitThemeTest, PicturesAreMadeOncePerEngineAndGoWithIt) {
  UiKitArt& art = UiKitArt::Current();
  EXPECT_EQ(&UiKitArt::Current(), &art);
  engine::Sprite* panel = art.Rounded(60);
  EXPECT_EQ(art.Rounded(60), panel);
  EXPECT_EQ(art.Rounded(60.3f), panel) << "radii are taken in whole units";
  EXPECT_NE(art.Rounded(30), panel);
  EXPECT_EQ(art.Rounded(30)->texture(), panel->texture()) << "one texture serves every radius";
  engine::Sprite* shadow = art.Shadow(60);
  EXPECT_EQ(art.Shadow(60), shadow);
  art.Shadow(30);
  // Asking for 60 twice made one shadow and asking for 30 made another, hence 2.
  EXPECT_EQ(art.shadowCount(), 2u);

  // A Ref can be asked after the engine has gone whether its sprite still lives; a raw pointer
  // would dangle.
  engine::Ref<engine::Sprite> inner;
  {
    // Until this scope ends Current() answers for the inner engine, while art still refers to the
    // outer one's pictures.
    engine::Engine other;
    UiKitArt& otherArt = UiKitArt::Current();
    EXPECT_NE(&otherArt, &art) << "a new engine starts with pictures of its own";
    inner = otherArt.Rounded(60);
    // Both sprites are alive at this point, so different addresses do prove two sprites and not a
    // reused one.
    EXPECT_NE(inner.get(), panel);
  }
  EXPECT_FALSE(inner) << "the pictures die with their engine";
  EXPECT_EQ(art.Rounded(60), panel) << "and the outer engine's stay";
}

TEST_F(UiKitThemeTest, EachRadiusGetsCornersOfThatManyReferenceUnits) {
  for (float radius : {1.0f, 30.0f, 60.0f, 150.0f, 256.0f}) {
    SCOPED_TRACE(radius);
    const engine::Sprite* face = UiKitArt::Current().Rounded(radius);
    // Image draws a border of b pixels as b * 100 / pixelsPerUnit units.
    EXPECT_NEAR(face->border().x * 100 / face->pixelsPerUnit(), radius, 1e-3f);

    const engine::Sprite* shadow = UiKitArt::Current().Shadow(radius);
    // A shadow's border holds the corner and the blur around it, so it is wider than the face's
    // border by exactly the blur.
    const float reach = radius + engine::kit::Theme().shadowBlur;
    EXPECT_NEAR(shadow->border().x * 100 / shadow->pixelsPerUnit(), reach, 1e-3f);
  }
  EXPECT_EQ(UiKitArt::Current().Rounded(1000), UiKitArt::Current().Rounded(UiTheme::kLargestShape));
  // NaN fails every ordered comparison, so an ordinary clamp can let it through. It has to end up
  // as radius 1.
  EXPECT_EQ(UiKitArt::Current().Rounded(std::nanf("")), UiKitArt::Current().Rounded(1));
}

TEST_F(UiKitThemeTest, AShadowIsOpaqueInsideAndFadesOutOverTheBlur) {
  const float blur = engine::kit::Theme().shadowBlur;
  const engine::Texture2D* picture = UiKitArt::Current().Shadow(60)->texture();
  ASSERT_NE(picture, nullptr);
  const int size = picture->width();
  const int middle = size / 2;
  // The picture is two borders with 2 pixels between them, so (size - 2) / 2 pixels span the 60 +
  // blur units of one border.
  const float density = static_cast<float>(size - 2) / 2 / (60 + blur);  // pixels per unit
  // Units count from the left edge along the middle row, away from the rounded corners, so the
  // fade is read straight across one side.
  const auto alphaAt = [&](float units) {
    return picture->GetPixel(static_cast<int>(std::floor(units * density)), middle).a;
  };
  EXPECT_LT(picture->GetPixel(0, middle).a, 0.02f) << "nothing left at the outer edge";
  EXPECT_LT(picture->GetPixel(0, 0).a, 0.01f) << "nor past the corner";
  // The shape begins blur units in from the picture's edge. The wide tolerance allows for floor()
  // picking a whole pixel beside the exact spot.
  EXPECT_NEAR(alphaAt(blur), 0.5f, 0.08f) << "half at the shape's edge";
  EXPECT_GT(picture->GetPixel(middle, middle).a, 0.99f);
  float before = 0;
  for (int x = 0; x <= middle; ++x) {
    const float a = picture->GetPixel(x, middle).a;
    EXPECT_GE(a, before - 1e-4f) << "the fade never dips, at " << x;
    before = a;
  }
}

}  // namespace
