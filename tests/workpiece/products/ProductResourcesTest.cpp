#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/workpiece/products/ProductTextures.h"
#include "workpiece/products/ProductResources.h"

namespace {

using engine::LogLevel;
using engine::Resources;

// Catalogues written into a root of their own under names of their own, so
// the resource cache that the whole test program shares is never cleared.
class ProductCatalogueTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    root_ = std::filesystem::path(testing::TempDir()) /
            ("products-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(getpid()));
    std::filesystem::create_directories(root_ / "T");
    const std::vector<std::uint8_t> png = producttest::SolidTexture(4, 4)->EncodeToPNG();
    std::ofstream(root_ / "T" / "mask.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    Resources::SetRoots({root_});
  }
  void TearDown() override { Resources::ResetRoots(); }

  static std::string Product(const std::string& guid, const std::string& extra = "\"scale\": 1") {
    return "{\"guid\": \"" + guid +
           "\", \"areaMask\": \"T/mask\", \"decalMasks\": [\"T/mask\", \"T/mask\"], \"icon\": \"T/mask\", " + extra +
           "}";
  }

  ProductResources* Load(const std::string& products, const std::string& specials = "") {
    const std::string name = "Catalogue" + std::to_string(++loads_);
    std::ofstream(root_ / (name + ".json"))
        << "{\"products\": [" << products << "], \"specialProducts\": [" << specials << "]}";
    lastName_ = name + ".json";
    return Resources::Load<ProductResources>(name);
  }

  std::filesystem::path root_;
  std::string lastName_;
  // Shared by every test of the program: the cache is keyed by name.
  static inline int loads_ = 0;
};

TEST_F(ProductCatalogueTest, ReadsBothListsInOrder) {
  ProductResources* catalogue =
      Load(Product("a") + "," + Product("b", "\"scale\": 0.8, \"overlayTexture\": \"T/mask\""), Product("s"));
  ASSERT_NE(catalogue, nullptr) << Resources::LastError();
  ASSERT_EQ(catalogue->GetProducts(false).size(), 2u);
  EXPECT_EQ(catalogue->GetProducts(false)[1].guid, "b");
  EXPECT_EQ(catalogue->GetProducts(false)[1].scale, 0.8f);
  EXPECT_NE(catalogue->GetProducts(false)[1].overlayTexture, nullptr);
  EXPECT_EQ(catalogue->GetProducts(false)[0].overlayTexture, nullptr);
  ASSERT_EQ(catalogue->GetProducts(true).size(), 1u);
  EXPECT_EQ(catalogue->GetProducts(true)[0].guid, "s");
}

TEST_F(ProductCatalogueTest, AbsentScaleIsOne) {
  ProductResources* catalogue = Load(Product("a", "\"overlayTexture\": null"));
  ASSERT_NE(catalogue, nullptr) << Resources::LastError();
  EXPECT_EQ(catalogue->products[0].scale, 1.0f);
}

struct BadCatalogue {
  const char* label;
  std::string products;
  std::string specials;
  const char* field;  // what the error must name
};

TEST_F(ProductCatalogueTest, RefusesMalformedCataloguesNamingTheField) {
  const std::vector<BadCatalogue> cases = {
      // The content is scaled by dividing by the scale.
      {"zero scale", Product("a", "\"scale\": 0"), "", "scale"},
      {"negative scale", Product("a", "\"scale\": -0.5"), "", "scale"},
      {"duplicate guid across the lists", Product("a"), Product("a"), "specialProducts[0].guid"},
      {"duplicate guid in one list", Product("a") + "," + Product("a"), "", "products[1].guid"},
      {"no normal products", "", Product("s"), "products"},
      {"empty guid", Product(""), "", "guid"},
      {"missing mask file", "{\"guid\": \"x\", \"areaMask\": \"T/none\", \"decalMasks\": [], \"icon\": \"T/mask\"}", "",
       "areaMask"},
  };
  for (const BadCatalogue& c : cases) {
    SCOPED_TRACE(c.label);
    log.Clear();
    EXPECT_EQ(Load(c.products, c.specials), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(lastName_), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find(c.field), std::string::npos) << errors.back();
  }
}

}  // namespace
