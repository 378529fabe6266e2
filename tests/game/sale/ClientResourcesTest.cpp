/*
 * Tests the portrait catalogue as it loads from JSON and as it deals faces to customers. The
 * fixture puts a temporary folder ahead of the source assets, so a catalogue can come from the
 * shipped list or from text a test writes, while its pictures are tiny generated ones. Lookups by
 * index must follow the hash of seed plus portrait name, which the tests recompute for themselves;
 * lookups without an index draw from the engine's random state. Failed loads are judged by the
 * null result together with the text left in the last error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "foundation/text/StringUtils.h"
#include "game/sale/ClientResources.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Resources;

// Small pictures of our own under the names the shipped asset lists, found
// before the source assets: the shipped list loads whether or not the
// build has drawn the real portraits.
class ClientResourcesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // A fatal failure here makes the framework skip the test body but still run TearDown, so the
    // roots are put back either way.
    ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
    for (int i = 0; i < 8; ++i) WritePicture("Clients/client_" + std::to_string(i));
    // Roots are searched in order. The folder must come first, or a real portrait of the same name
    // would hide the small one.
    Resources::SetRoots({folder_.path(), std::filesystem::path(WOODPIECE_SOURCE_ASSETS)});
  }
  // The roots are shared by the whole process, and the folder is deleted with the fixture, so they
  // must not outlive the test.
  void TearDown() override { Resources::ResetRoots(); }

  void WritePicture(const std::string& name) {
    engine::Texture2D picture(4, 4);
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    // The length is passed explicitly because PNG data contains zero bytes, at which a plain C
    // string would end.
    folder_.Write(name + ".png", std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  }

  // A catalogue whose asset is this text.
  ClientResources* LoadText(const std::string& name, const std::string& json) {
    // The file has to exist before the load below looks for it. Callers pass a different name for
    // each text, so a result can't be mistaken for that of an earlier asset.
    folder_.Write(name + ".json", json);
    return Resources::Load<ClientResources>(name);
  }

  // Reads the shuffle through the public lookup: entry i is the portrait name given to customer i.
  // Comparing two of these lists compares two whole shuffles.
  static std::vector<std::string> Order(const ClientResources& clients, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(ClientResources::NameOf(clients.GetRandomClient(i)));
    return names;
  }

  testsupport::TempFolder folder_;
};

TEST_F(ClientResourcesTest, ShippedAssetListsEightPortraitsAndASeed) {
  ClientResources* clients = ClientResources::TryInstance();
  ASSERT_NE(clients, nullptr) << Resources::LastError();
  EXPECT_EQ(&ClientResources::Instance(), clients);
  ASSERT_EQ(clients->clients.size(), 8u);
  for (std::size_t i = 0; i < clients->clients.size(); ++i) {
    ASSERT_NE(clients->clients[i], nullptr);
    EXPECT_EQ(clients->clients[i]->name(), "client_" + std::to_string(i));
    EXPECT_NE(clients->clients[i]->texture(), nullptr);
  }
  EXPECT_EQ(clients->rndSeed.size(), 36u);
}

TEST_F(ClientResourcesTest, TheBuildsPortraitsLoadUnderTheShippedNames) {
  const std::filesystem::path built(WOODPIECE_BUILD_ASSETS);
  if (!std::filesystem::exists(built / "Clients" / "client_0.png")) GTEST_SKIP() << "the build has not drawn the portraits";
  Resources::ResetRoots();
  ClientResources* clients = ClientResources::TryInstance();
  ASSERT_NE(clients, nullptr) << Resources::LastError();
  ASSERT_EQ(clients->clients.size(), 8u);
  for (const engine::Sprite* portrait : clients->clients) {
    ASSERT_NE(portrait->texture(), nullptr);
    // WritePicture makes pictures exactly 4 wide, so a greater width shows that the file came from
    // elsewhere.
    EXPECT_GT(portrait->texture()->width(), 4) << portrait->name() << " is a real picture, not a test's";
  }
}

TEST_F(ClientResourcesTest, EachCustomerKeepsAShuffledFaceWithinASeed) {
  ClientResources* clients = ClientResources::TryInstance();
  ASSERT_NE(clients, nullptr) << Resources::LastError();
  clients->rndSeed = "seed-one";
  const std::vector<std::string> order = Order(*clients, 8);
  // Eight customers see eight different faces, in the order of the hashes.
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 8u);
  // Each neighbouring pair must rise strictly, which fixes the whole order: the lowest hash goes
  // to customer 0 and the highest to customer 7.
  for (std::size_t i = 1; i < order.size(); ++i)
    EXPECT_LT(TarsinExtra::StringUtils::FastHash("seed-one" + order[i - 1]), TarsinExtra::StringUtils::FastHash("seed-one" + order[i]));
  EXPECT_EQ(Order(*clients, 8), order) << "stable within the seed";
  // Indexes wrap around, in both directions.
  EXPECT_EQ(clients->GetRandomClient(8), clients->GetRandomClient(0));
  // With eight portraits, -1 wraps to the last index, 7. A plain C++ remainder would give -1 and
  // point outside the list.
  EXPECT_EQ(clients->GetRandomClient(-1), clients->GetRandomClient(7));

  clients->rndSeed = "seed-two";
  EXPECT_NE(Order(*clients, 8), order) << "another seed, another shuffle";
}

TEST_F(ClientResourcesTest, ResetRndSeedDrawsAFreshIdentifier) {
  ClientResources* clients = ClientResources::TryInstance();
  ASSERT_NE(clients, nullptr) << Resources::LastError();
  // A copy, since the reset changes the field in place.
  const std::string before = clients->rndSeed;
  clients->ResetRndSeed();
  EXPECT_EQ(clients->rndSeed.size(), 36u);
  EXPECT_NE(clients->rndSeed, before);
  // The shuffle follows the new seed.
  const std::string seed = clients->rndSeed;
  // The expected order is built from the names alone and sorted here, so it doesn't depend on the
  // order in which the catalogue keeps its portraits.
  std::vector<std::string> byHash;
  for (int i = 0; i < 8; ++i) byHash.push_back("client_" + std::to_string(i));
  std::sort(byHash.begin(), byHash.end(), [&](const std::string& a, const std::string& b) {
    return TarsinExtra::StringUtils::FastHash(seed + a) < TarsinExtra::StringUtils::FastHash(seed + b);
  });
  EXPECT_EQ(Order(*clients, 8), byHash);
}

TEST_F(ClientResourcesTest, ARandomClientIsAnyOfThePortraits) {
  ClientResources* clients = ClientResources::TryInstance();
  ASSERT_NE(clients, nullptr) << Resources::LastError();
  // A fixed state makes the 400 draws repeatable. An even spread gives each of the eight portraits
  // about 50, so one that is missing points to a range error and not to bad luck.
  engine::Random::InitState(11);
  std::set<const engine::Sprite*> seen;
  for (int i = 0; i < 400; ++i) {
    const engine::Sprite* portrait = clients->GetRandomClient();
    ASSERT_NE(std::find(clients->clients.begin(), clients->clients.end(), portrait), clients->clients.end());
    seen.insert(portrait);
  }
  EXPECT_EQ(seen.size(), 8u);
}

TEST_F(ClientResourcesTest, NoPortraitsMeansNoPortrait) {
  // Built directly and not loaded, because a loaded asset with an empty list is refused. With
  // nothing to wrap an index around, both forms of the lookup must answer null.
  ClientResources none;
  EXPECT_EQ(none.GetRandomClient(0), nullptr);
  EXPECT_EQ(none.GetRandomClient(5), nullptr);
  EXPECT_EQ(none.GetRandomClient(), nullptr);
}

TEST_F(ClientResourcesTest, AnAssetWithoutASeedGetsAFreshOne) {
  const ClientResources* a = LoadText("NoSeedA", R"({"clients": ["Clients/client_0"]})");
  const ClientResources* b = LoadText("NoSeedB", R"({"clients": ["Clients/client_0"], "rndSeed": ""})");
  ASSERT_NE(a, nullptr) << Resources::LastError();
  ASSERT_NE(b, nullptr) << Resources::LastError();
  EXPECT_EQ(a->rndSeed.size(), 36u);
  EXPECT_EQ(b->rndSeed.size(), 36u);
  EXPECT_NE(a->rndSeed, b->rndSeed);
  // Index 3 wraps around a list of one to index 0.
  EXPECT_EQ(a->GetRandomClient(3), a->clients[0]) << "one portrait serves every customer";
}

TEST_F(ClientResourcesTest, MalformedAssetsNameFileAndField) {
  // Each pair is an asset and the field its error must name. List positions count from zero, so a
  // bad second portrait is reported as clients[1].
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"clients": []})", "clients"},
      {R"({"rndSeed": "x"})", "clients"},
      {R"({"clients": ["Clients/client_0", "Clients/nobody"]})", "clients[1]"},
      {R"({"clients": ["Clients/client_0", ""]})", "clients[1]"},
      {R"({"clients": "Clients/client_0"})", "clients"},
  };
  int n = 0;
  for (const auto& [json, field] : cases) {
    SCOPED_TRACE(json);
    const std::string name = "BadClients" + std::to_string(++n);
    EXPECT_EQ(LoadText(name, json), nullptr);
    const std::string error = Resources::LastError();
    EXPECT_NE(error.find(name + ".json"), std::string::npos) << error;
    // The quotes are part of the match: 'clients' is not found inside 'clients[1]', so an error
    // about one entry can't pass for an error about the whole list.
    EXPECT_NE(error.find("'" + field + "'"), std::string::npos) << error;
  }
  // An unknown portrait is named, so the list can be mended.
  EXPECT_EQ(LoadText("UnknownClient", R"({"clients": ["Clients/nobody"]})"), nullptr);
  EXPECT_NE(Resources::LastError().find("Clients/nobody"), std::string::npos) << Resources::LastError();
}

}  // namespace
