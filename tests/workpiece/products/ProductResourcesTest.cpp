/*
 * Writes small mask pictures and catalogue JSON into a temporary folder, points Resources at it
 * and checks what loading gives back. A good catalogue comes back as a ProductResources; a bad one
 * as null with a single logged error that names the file, the field and the limit. SetUp writes
 * the masks, Entry builds the JSON of one product, and Load wraps such entries into a numbered
 * file and loads it. The tables of cases sit on both sides of the same rules, so a changed rule
 * usually needs a change in both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/workpiece/products/ProductTextures.h"
#include "workpiece/products/ProductResources.h"

namespace {

using engine::LogLevel;
using engine::Resources;
using producttest::AlphaTexture;

// One catalogue entry as JSON text; the masks are the fixture's pictures.
struct Entry {
  // The defaults make a product that loads on its own, so a case sets just the fields it is about.
  // Two entries in one catalogue need different guids, or the load is refused as a duplicate.
  std::string guid = "a";
  std::string area = "T/mask";
  std::vector<std::string> decals = {"T/mask", "T/mask"};
  // Raw JSON members pasted in before the closing brace. It must not be empty, because Json() puts
  // a comma in front of it, and a case that replaces it also drops the scale.
  std::string extra = "\"scale\": 1";

  std::string Json() const {
    std::string list;
    // The first name gets an opening quote, later ones a comma as well: two entries give "T/mask",
    // "T/mask". With no decals the list stays empty and the JSON holds [].
    for (const std::string& decal : decals) list += (list.empty() ? "\"" : ", \"") + decal + "\"";
    return "{\"guid\": \"" + guid + "\", \"areaMask\": \"" + area + "\", \"decalMasks\": [" + list +
           "], \"icon\": \"T/mask\", " + extra + "}";
  }
};

// A catalogue that must not load. The products and specials are the insides of the two JSON
// arrays, entries joined by commas without brackets, so an empty string stands for an empty list.
struct BadCatalogue {
  const char* label;
  std::string products;
  std::string specials;
  std::vector<std::string> words;  // what the error must name, besides the file
};

std::vector<std::string> Repeated(const std::string& name, std::size_t count) {
  return std::vector<std::string>(count, name);
}

// Catalogues and masks in a folder of the test's own, removed after it. The
// resource cache belongs to the test's engine, so names only need to be
// unique within one test.
class ProductCatalogueTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its masks.
    ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
    const auto all = [](int, int) { return 1.0f; };
    WriteMask("T/mask", 4, 4, all);
    // 127 is the highest 8-bit alpha at or below 0.5; 128 is above it.
    WriteMask("T/clear", 4, 4, [](int, int) { return 127 / 255.0f; });
    WriteMask("T/justAbove", 4, 4, [](int, int) { return 128 / 255.0f; });
    // Shrunk to half about the centre, a 4 x 4 mask shows only its pixels 0
    // and 2 on each axis: this corner is lost.
    WriteMask("T/corner", 4, 4, [](int x, int y) { return x == 3 && y == 3 ? 1.0f : 0.0f; });
    // T/left is opaque in columns 0 and 1, T/right in columns 2 and 3. They share no pixel, so one
    // laid over the other leaves nothing to paint.
    WriteMask("T/left", 4, 4, [](int x, int) { return x < 2 ? 1.0f : 0.0f; });
    WriteMask("T/right", 4, 4, [](int x, int) { return x >= 2 ? 1.0f : 0.0f; });
    // Twice the area's size: its left half lies over T/left's inside.
    WriteMask("T/left8", 8, 8, [](int x, int) { return x < 4 ? 1.0f : 0.0f; });
    // Columns 4 to 7 of 8 lie over columns 2 and 3 of a 4 wide area, so this one misses T/left
    // entirely although its size differs.
    WriteMask("T/right8", 8, 8, [](int x, int) { return x >= 4 ? 1.0f : 0.0f; });
    // One pixel in the other direction keeps these pictures small while a single side reaches the
    // limit or passes it by one.
    WriteMask("T/widest", ProductScriptable::kMaxMaskSide, 1, all);
    WriteMask("T/wide", ProductScriptable::kMaxMaskSide + 1, 1, all);
    WriteMask("T/tall", 1, ProductScriptable::kMaxMaskSide + 1, all);
    Resources::SetRoots({folder_.path()});
  }
  // The folder is a member and is destroyed only after TearDown, so the roots stop pointing at it
  // before it goes.
  void TearDown() override { Resources::ResetRoots(); }

  // The alpha goes through a PNG file and is stored in 8 bits, which is why the masks near one
  // half are given as n / 255. A slash in the name puts the file in a subfolder.
  void WriteMask(const std::string& name, int width, int height, const std::function<float(int, int)>& alpha) {
    const std::vector<std::uint8_t> png = AlphaTexture(width, height, alpha)->EncodeToPNG();
    // PNG data contains zero bytes, so the length is passed along instead of relying on a
    // terminator. The view owns nothing and needs png alive during the call.
    folder_.Write(name + ".png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  }

  // Each call writes a file with a new number, Catalogue1, then Catalogue2, so a catalogue loaded
  // earlier in the test is not handed out again. Gives null when the load is refused.
  ProductResources* Load(const std::string& products, const std::string& specials = "") {
    const std::string name = "Catalogue" + std::to_string(++loads_);
    folder_.Write(name + ".json", "{\"products\": [" + products + "], \"specialProducts\": [" + specials + "]}");
    // Kept with its extension, as ExpectRefused looks for the whole file name in the error.
    lastName_ = name + ".json";
    return Resources::Load<ProductResources>(name);
  }

  // Refused with one error, naming the file and every word of the case.
  void ExpectRefused(const BadCatalogue& c) {
    SCOPED_TRACE(c.label);
    // Many cases run within one test; without this the errors of earlier cases would be counted
    // too.
    log.Clear();
    EXPECT_EQ(Load(c.products, c.specials), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // Guards errors[0] below. It leaves only this function, so the caller's loop still goes on to
    // the next case.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(lastName_), std::string::npos) << errors[0];
    // A plain substring search in which the order of the words plays no part. Guids are given with
    // their quotes, 'a', since a bare letter would match nearly any message.
    for (const std::string& word : c.words) EXPECT_NE(errors[0].find(word), std::string::npos) << errors[0];
  }

  testsupport::TempFolder folder_;
  std::string lastName_;
  int loads_ = 0;
};

TEST_F(ProductCatalogueTest, ReadsBothListsInOrder) {
  ProductResources* catalogue =
      Load(Entry{.guid = "a"}.Json() + "," +
               Entry{.guid = "b", .extra = "\"scale\": 0.8, \"overlayTexture\": \"T/mask\""}.Json(),
           Entry{.guid = "s"}.Json());
  ASSERT_NE(catalogue, nullptr) << Resources::LastError();
  ASSERT_EQ(catalogue->GetProducts(false).size(), 2u);
  EXPECT_EQ(catalogue->GetProducts(false)[1].guid, "b");
  // An exact comparison: the number in the JSON must become the very float 0.8f.
  EXPECT_EQ(catalogue->GetProducts(false)[1].scale, 0.8f);
  EXPECT_NE(catalogue->GetProducts(false)[1].overlayTexture, nullptr);
  // The first entry has no overlayTexture key, which is allowed and leaves the pointer null.
  EXPECT_EQ(catalogue->GetProducts(false)[0].overlayTexture, nullptr);
  ASSERT_EQ(catalogue->GetProducts(true).size(), 1u);
  EXPECT_EQ(catalogue->GetProducts(true)[0].guid, "s");
}

// Replacing the extra text removes the scale key. An overlay written as null must be accepted just
// like one left out.
TEST_F(ProductCatalogueTest, AbsentScaleIsOne) {
  ProductResources* catalogue = Load(Entry{.extra = "\"overlayTexture\": null"}.Json());
  ASSERT_NE(catalogue, nullptr) << Resources::LastError();
  EXPECT_EQ(catalogue->products[0].scale, 1.0f);
}

// A product that must load, with the number of decal masks expected afterwards.
struct GoodProduct {
  const char* label;
  Entry entry;
  std::size_t layers;
};

// The edges of the rules below, on the side that can be played.
TEST_F(ProductCatalogueTest, AcceptsProductsAtTheEdgesOfTheRules) {
  // No case sets a scale, so the masks count unshrunk. T/corner has its one opaque pixel at (3, 3)
  // and passes here, while the same mask at scale 0.5 is refused further down. T/left8 has columns
  // 0 to 3 of 8 opaque, which lie over columns 0 and 1 of T/left.
  const std::vector<GoodProduct> cases = {
      {"one paint layer", {.decals = {"T/mask"}}, 1},
      {"as many layers as allowed",
       {.decals = Repeated("T/mask", ProductScriptable::kMaxPaintLayers)},
       ProductScriptable::kMaxPaintLayers},
      {"alpha just above half", {.area = "T/justAbove", .decals = {"T/justAbove"}}, 1},
      {"a single inside pixel, unscaled", {.area = "T/corner", .decals = {"T/mask"}}, 1},
      {"a layer inside a half area", {.area = "T/left", .decals = {"T/left", "T/mask"}}, 2},
      {"a layer of another size over the area", {.area = "T/left", .decals = {"T/left8"}}, 1},
      {"a mask as wide as allowed", {.area = "T/widest", .decals = {"T/mask"}}, 1},
  };
  for (const GoodProduct& c : cases) {
    SCOPED_TRACE(c.label);
    ProductResources* catalogue = Load(c.entry.Json());
    // Fatal because the next line reads through the pointer; unlike in ExpectRefused, a failure
    // ends the whole test.
    ASSERT_NE(catalogue, nullptr) << Resources::LastError();
    EXPECT_EQ(catalogue->products[0].decalMasks.size(), c.layers);
  }
}

TEST_F(ProductCatalogueTest, RefusesMalformedCataloguesNamingTheField) {
  const std::string a = Entry{.guid = "a"}.Json();
  // Guids must be unique over both lists together, and the error names the later entry: the same
  // guid in each list gives specialProducts[0].guid, twice in the first list gives
  // products[1].guid. File errors name both the field and the missing path.
  const std::vector<BadCatalogue> cases = {
      // The content is scaled by dividing by the scale.
      {"zero scale", Entry{.extra = "\"scale\": 0"}.Json(), "", {"products[0].scale"}},
      {"negative scale", Entry{.extra = "\"scale\": -0.5"}.Json(), "", {"products[0].scale"}},
      {"duplicate guid across the lists", a, a, {"specialProducts[0].guid"}},
      {"duplicate guid in one list", a + "," + a, "", {"products[1].guid"}},
      {"no normal products", "", Entry{.guid = "s"}.Json(), {"products"}},
      {"empty guid", Entry{.guid = ""}.Json(), "", {"guid"}},
      {"missing mask file", Entry{.area = "T/none"}.Json(), "", {"products[0].areaMask", "T/none"}},
      {"missing decal file", Entry{.decals = {"T/mask", "T/none"}}.Json(), "", {"products[0].decalMasks[1]", "T/none"}},
  };
  for (const BadCatalogue& c : cases) ExpectRefused(c);
}

// Products whose piece could not be finished, or that would cost memory
// without bound, are refused at load with the product and the limit named.
TEST_F(ProductCatalogueTest, RefusesProductsThatCouldNotBeFinished) {
  // The limits are written out here, 8 layers and 2048 pixels a side, while the accepting cases
  // use the constants of ProductScriptable. Changing a constant means changing these words and the
  // counts 9, 2049 as well. A failing layer is named by its index, so decalMasks[1] shows that the
  // good layer before it was passed over.
  const std::vector<BadCatalogue> cases = {
      {"no paint layer", Entry{.decals = {}}.Json(), "", {"products[0].decalMasks", "'a'", "0 paint layers", "1 to 8"}},
      {"one layer too many",
       Entry{.decals = Repeated("T/mask", 9)}.Json(),
       "",
       {"products[0].decalMasks", "9 paint layers", "1 to 8"}},
      // Counted before loading: the missing texture is never asked for.
      {"a thousand layers",
       Entry{.decals = Repeated("T/none", 1000)}.Json(),
       "",
       {"products[0].decalMasks", "1000 paint layers", "1 to 8"}},
      {"transparent area", Entry{.area = "T/clear"}.Json(), "", {"products[0].areaMask", "'a'", "alpha above 0.5"}},
      {"area lost when shrunk",
       Entry{.area = "T/corner", .extra = "\"scale\": 0.5"}.Json(),
       "",
       {"products[0].areaMask", "'a'", "scale 0.5"}},
      {"layer with no paintable pixel",
       Entry{.decals = {"T/mask", "T/clear"}}.Json(),
       "",
       {"products[0].decalMasks[1]", "'a'", "alpha above 0.5"}},
      {"layer lost when shrunk",
       Entry{.decals = {"T/mask", "T/corner"}, .extra = "\"scale\": 0.5"}.Json(),
       "",
       {"products[0].decalMasks[1]", "'a'", "scale 0.5"}},
      {"layer paintable only outside the area",
       Entry{.area = "T/left", .decals = {"T/right"}}.Json(),
       "",
       {"products[0].decalMasks[0]", "'a'", "over the area mask"}},
      {"larger layer outside the area",
       Entry{.area = "T/left", .decals = {"T/left8", "T/right8"}}.Json(),
       "",
       {"products[0].decalMasks[1]", "'a'", "over the area mask"}},
      {"special product's layer",
       Entry{}.Json(),
       Entry{.guid = "s", .decals = {"T/clear"}}.Json(),
       {"specialProducts[0].decalMasks[0]", "'s'"}},
      {"area mask too wide",
       Entry{.area = "T/wide"}.Json(),
       "",
       {"products[0].areaMask", "'a'", "2049 x 1", "2048 x 2048"}},
      {"layer mask too tall",
       Entry{.decals = {"T/tall"}}.Json(),
       "",
       {"products[0].decalMasks[0]", "'a'", "1 x 2049", "2048 x 2048"}},
  };
  for (const BadCatalogue& c : cases) ExpectRefused(c);
}

}  // namespace
