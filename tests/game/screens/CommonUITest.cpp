// The common overlay: the cash counter written at most once a frame and held
// back while coins fly; each flying-cash request gives its own amount back at
// its own first landing, or when its coins die without one.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/popups/GameSettingsPopup.h"
#include "game/scenes/screens/CommonUITemplate.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/game/support/Gold.h"
#include "tests/support/Tape.h"

namespace gametest {
namespace {

using engine::Vector3;

// Counts what reaches the counter's text.
class CountingSetter : public TarsinExtra::TextSetter {
 public:
  // Starts at zero when the setter is added, so the overlay's first write, made earlier in Build,
  // is not counted.
  int writes = 0;

 protected:
  // Counts the write and still passes it to the base class, so the text on screen keeps changing
  // and Shown stays usable.
  void DoSet(const std::string& value) override {
    ++writes;
    TextSetter::DoSet(value);
  }
};

// Fixture for the overlay tests. The displayed cash is the gold minus what is still flying, so the
// helpers earn gold, send coins and look at three things: the counter's text, the flying amount
// and the requests the coins carry.
class CommonUITest : public ScreensTest {
 protected:
  // The overlay after its first frame (its Start), gold at `gold`.
  void Build(double gold = 100) {
    // Gold is set between building and the first frame, so the overlay's Start already finds the
    // amount the test wants.
    ui = CommonUITemplate::Build(screens);
    counter = ui->cashText->gameObject()->GetComponent<engine::Text>();
    SetGoldTo(gold);
    Step();
  }

  std::string Shown() const { return counter->text; }
  double Flying() const { return global->flyingCashValue.value(); }

  // Gold earned as a sale pays it: added first, then the coins sent.
  engine::Sequence Earn(double amount, int count = 10, bool overPopup = false, bool wait = false) {
    // The gold rises at once and the flight holds the same amount back: 100 plus 50 with 50 flying
    // still shows 100. No frame may run between the two calls, or the counter could show 150
    // early.
    Vantle::Settings::AddGold(amount);
    return ui->SpawnFlyingCash(amount, count, kFrom, wait, overPopup);
  }

  // Every coin in the air (switched off before its flight too).
  std::vector<FlyingCoin*> Coins() const {
    // A parent may have been destroyed by the test, so each is checked before its children are
    // read.
    std::vector<FlyingCoin*> coins;
    for (const engine::Ref<engine::Transform>& parent : {ui->flyingCashParent, ui->flyingCashParentPopup})
      if (parent)
        for (FlyingCoin* coin : parent->GetComponentsInChildren<FlyingCoin>(true)) coins.push_back(coin);
    return coins;
  }

  // The distinct requests behind the coins in the air, in the order their coins are found. The
  // shared pointers keep a request readable after its coins are destroyed.
  std::vector<std::shared_ptr<FlyingCashRequest>> Requests() const {
    std::vector<std::shared_ptr<FlyingCashRequest>> requests;
    for (FlyingCoin* coin : Coins())
      if (std::find(requests.begin(), requests.end(), coin->request) == requests.end())
        requests.push_back(coin->request);
    return requests;
  }

  // A coin is destroyed once it lands, so an empty list means the flights are over; the frame
  // limit keeps a stuck coin from hanging the test.
  bool RunUntilLanded(int maxFrames = 240) {
    return driver().RunUntil([&] { return Coins().empty(); }, maxFrames);
  }

  static constexpr Vector3 kFrom{270, 300, 0};  // screen pixels, low on the screen
  CommonUI* ui = nullptr;
  engine::Text* counter = nullptr;
};

TEST_F(CommonUITest, TheCounterHoldsUntilTheFirstCoinLands) {
  Build(100);
  EXPECT_EQ(Shown(), "100");
  Earn(50);
  // Taken now, while there are coins to find it through; the loop below reads it after they are
  // gone.
  const std::shared_ptr<FlyingCashRequest> request = Requests().at(0);
  int heldFrames = 0;
  bool landedBefore = false;
  for (int frame = 0; frame < 240 && !Coins().empty(); ++frame) {
    Step();
    // The counter follows a change in the Update of the frame after it.
    EXPECT_EQ(Shown(), landedBefore ? "150" : "100") << "frame " << frame;
    heldFrames += landedBefore ? 0 : 1;
    // Updated after the check, so a landing in frame n changes the expected text from frame n + 1
    // on.
    landedBefore = request->reverted();
  }
  EXPECT_TRUE(Coins().empty()) << "every coin landed and went";
  EXPECT_GE(heldFrames, 40) << "a flight takes the grow, the burst and the way to the counter";
  Step();
  EXPECT_EQ(Shown(), "150");
  EXPECT_DOUBLE_EQ(Flying(), 0);
}

TEST_F(CommonUITest, TheCounterNeverShowsLessThanNothing) {
  Build(100);
  Earn(50);
  Vantle::Settings::SpendGold(140);  // spent while its coins fly: 10 left, 50 held back
  Step();
  // 10 minus 50 would be -40, and the counter stops at 0. Once the coins land nothing is held back
  // and the 10 appears.
  EXPECT_EQ(Shown(), "0");
  ASSERT_TRUE(RunUntilLanded());
  Step();
  EXPECT_EQ(Shown(), "10");
}

TEST_F(CommonUITest, OverlappingRequestsEachGiveBackTheirOwnAmountAtTheirOwnFirstLanding) {
  Build(0);
  Earn(50);
  // The delay sets the two flights apart, so that their first landings can fall in different
  // frames.
  Run(12);
  Earn(30);
  const std::vector<std::shared_ptr<FlyingCashRequest>> requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  // These references turn null when a coin is destroyed, which the loop below reads as a landing.
  std::vector<std::vector<engine::Ref<FlyingCoin>>> coinsOf(2);
  for (FlyingCoin* coin : Coins()) coinsOf[coin->request == requests[0] ? 0 : 1].emplace_back(coin);

  testsupport::Tape<double> flying;
  for (int frame = 0; frame < 240 && !Coins().empty(); ++frame) {
    Step();
    double held = 0;
    for (std::size_t r = 0; r < 2; ++r) {
      // Only landing destroys a coin here.
      bool anyLanded = false;
      for (const engine::Ref<FlyingCoin>& coin : coinsOf[r]) anyLanded = anyLanded || !coin || coin->landed;
      EXPECT_EQ(requests[r]->reverted(), anyLanded) << "request " << r << ", frame " << frame;
      // A request counts with its full amount until its first landing: 50 + 30 = 80 at the start,
      // then what the other one still holds, then 0.
      if (!requests[r]->reverted()) held += requests[r]->amount().Value();
    }
    EXPECT_DOUBLE_EQ(Flying(), held) << "frame " << frame;
    flying.Record(Flying());
  }
  // The three forms are the first request landing first, the second landing first, and both
  // landing in one frame. Other values would mean that an amount came back in part, twice or to
  // the wrong request.
  EXPECT_TRUE(flying.Is({80, 30, 0}) || flying.Is({80, 50, 0}) || flying.Is({80, 0})) << flying.Text();
  Step();
  EXPECT_EQ(Shown(), "80");
}

struct WritesCase {
  const char* name;
  int goldChanges;
  int flyingChanges;
  int writes;
};

class CounterWritesTest : public CommonUITest, public ::testing::WithParamInterface<WritesCase> {};

TEST_P(CounterWritesTest, TheCounterIsWrittenAtMostOnceAFrame) {
  const WritesCase& c = GetParam();
  Build(100);
  // The counting setter takes the place of the overlay's own on the same object, and the bare
  // template makes it write the number alone.
  auto* counting = counter->gameObject()->AddComponent<CountingSetter>();
  counting->replaceTemplate = "{0}";
  ui->cashText = counting;
  for (int i = 0; i < c.goldChanges; ++i) Vantle::Settings::AddGold(1);
  // Assigns the value it already holds, so the displayed sum does not move and the expected text
  // depends on the gold changes alone.
  for (int i = 0; i < c.flyingChanges; ++i) global->flyingCashValue = global->flyingCashValue.value();
  Step();
  // The changes above happen before a single frame: six gold changes give one write, reading 106.
  EXPECT_EQ(counting->writes, c.writes);
  Run(3);
  EXPECT_EQ(counting->writes, c.writes) << "nothing changed since";
  EXPECT_EQ(Shown(), std::to_string(100 + c.goldChanges));
}

INSTANTIATE_TEST_SUITE_P(Table, CounterWritesTest,
                         ::testing::Values(WritesCase{"NoChange", 0, 0, 0}, WritesCase{"OneGoldChange", 1, 0, 1},
                                           WritesCase{"ManyGoldChanges", 6, 0, 1},
                                           WritesCase{"GoldAndFlyingChanges", 3, 4, 1}),
                         [](const ::testing::TestParamInfo<WritesCase>& p) { return std::string(p.param.name); });

class TooFewCoinsTest : public CommonUITest, public ::testing::WithParamInterface<int> {};

TEST_P(TooFewCoinsTest, ARequestForFewerThanOneCoinChangesNothing) {
  Build(100);
  // Called directly, not through Earn, so the gold stays at 100. Had 50 been held back with no
  // coin to return it, the counter would stay at 50.
  const engine::Sequence flight = ui->SpawnFlyingCash(50, GetParam(), kFrom, false, false);
  EXPECT_FALSE(flight.IsActive());
  EXPECT_TRUE(Coins().empty());
  EXPECT_DOUBLE_EQ(Flying(), 0) << "nothing would ever give it back";
  Run(5);
  EXPECT_EQ(Shown(), "100");
}

INSTANTIATE_TEST_SUITE_P(Counts, TooFewCoinsTest, ::testing::Values(0, -3));

struct KillCase {
  const char* name;
  bool wait;  // the sequence is held for the caller, who never plays it
  // Receives the overlay, the flight and the coins in the air at that moment, and ends the flight
  // in its own way.
  std::function<void(CommonUI&, engine::Sequence&, const std::vector<FlyingCoin*>&)> kill;
};

class KilledCoinsTest : public CommonUITest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledCoinsTest, CoinsKilledBeforeTheyLandGiveTheirAmountBack) {
  const KillCase& c = GetParam();
  Build(100);
  engine::Sequence flight = Earn(50, 10, false, c.wait);
  // Ten frames are too few for a landing, and the assertion below confirms that the full 50 is
  // still held back.
  Run(10);
  ASSERT_DOUBLE_EQ(Flying(), 50);
  c.kill(*ui, flight, Coins());
  Run(3);
  EXPECT_DOUBLE_EQ(Flying(), 0);
  // The earned gold must show in full: 150 with nothing held back.
  EXPECT_DOUBLE_EQ(global->currentDisplayCash().Value(), 150);
  EXPECT_TRUE(Coins().empty()) << "no coin is left hanging";
}

INSTANTIATE_TEST_SUITE_P(
    Table, KilledCoinsTest,
    ::testing::Values(
        KillCase{"CoinsDestroyed", false,
                 [](CommonUI&, engine::Sequence&, const std::vector<FlyingCoin*>& coins) {
                   // Ten coins die here for one request, which must give its 50 back once; a
                   // return per coin would leave -450 flying.
                   for (FlyingCoin* coin : coins) engine::Destroy(coin->gameObject());
                 }},
        KillCase{"ParentDestroyed", false,
                 [](CommonUI& ui, engine::Sequence&, const std::vector<FlyingCoin*>&) {
                   // Destroying the parent takes the coins under it along, without touching them
                   // one by one.
                   engine::Destroy(ui.flyingCashParent->gameObject());
                 }},
        KillCase{"SequenceKilled", false,
                 [](CommonUI&, engine::Sequence& flight, const std::vector<FlyingCoin*>&) { flight.Kill(); }},
        KillCase{"EveryTweenKilled", false,
                 [](CommonUI&, engine::Sequence&, const std::vector<FlyingCoin*>&) { engine::tweens::KillAll(); }},
        KillCase{"HeldAndNeverPlayedThenUnloaded", true,
                 [](CommonUI& ui, engine::Sequence&, const std::vector<FlyingCoin*>&) {
                   // This sequence was never started, so the amount has to come back through the
                   // destruction of the coins, not through the flight.
                   engine::Destroy(ui.flyingCashParent->gameObject());
                 }}),
    [](const ::testing::TestParamInfo<KillCase>& p) { return std::string(p.param.name); });

TEST_F(CommonUITest, CoinsGoneWithTheOverlayGiveTheirAmountBack) {
  Build(100);
  Earn(50);
  Run(10);
  // The overlay must not be used after this, so the checks go through the global controller, which
  // outlives it.
  engine::Destroy(ui->gameObject());  // as a scene unload takes it
  Run(2);
  EXPECT_DOUBLE_EQ(Flying(), 0);
  EXPECT_DOUBLE_EQ(global->currentDisplayCash().Value(), 150);
}

TEST_F(CommonUITest, CoinsOverAPopupFlyInTheirOwnCanvasToTheSameCounter) {
  Build(100);
  Earn(20, 3, true);
  const std::vector<FlyingCoin*> coins = Coins();
  ASSERT_EQ(coins.size(), 3u);
  for (FlyingCoin* coin : coins) EXPECT_TRUE(coin->transform()->IsChildOf(ui->flyingCashParentPopup.get()));
  const auto* overPopups = ui->flyingCashParentPopup->gameObject()->GetComponent<engine::Canvas>();
  ASSERT_NE(overPopups, nullptr);
  // A higher render order draws these coins over the canvas the screens are on.
  EXPECT_GT(overPopups->renderOrder(), canvas->renderOrder());

  // The last place a coin is drawn is the centre of the counter's text.
  engine::Ref<engine::Transform> coin(coins[0]->transform());
  testsupport::Tape<Vector3> path(testsupport::Tape<Vector3>::Mode::PerChange);
  // Once the coin is destroyed the tape gets (-1, -1, -1), a marker that ends the path.
  path.Follow(engine(), [coin] { return coin ? coin->position() : Vector3(-1, -1, -1); });
  ASSERT_TRUE(RunUntilLanded());
  path.Stop();
  // At least a start, a last drawn place and the marker are needed before the next line may index
  // from the end.
  ASSERT_GE(path.size(), 3u);
  // The final entry is the marker, so the last drawn place is the one before it.
  const Vector3 last = path.values()[path.size() - 2];
  const engine::Rect text = counter->rectTransform()->rect();
  // The text's own position is its pivot, which need not be its middle, so the centre of its
  // rectangle is turned into world space.
  const Vector3 centre = counter->transform()->TransformPoint({text.center().x, text.center().y, 0});
  EXPECT_NEAR(last.x, centre.x, 1.0f);
  EXPECT_NEAR(last.y, centre.y, 1.0f);
}

TEST_F(CommonUITest, StartClearsCoinsLeftUnderTheParent) {
  ui = CommonUITemplate::Build(screens);
  // Placed by hand before the overlay's first frame, so it belongs to no flight and nothing would
  // land it.
  CommonUITemplate::BuildCoin(ui->flyingCashParent.get());
  ASSERT_EQ(ui->flyingCashParent->childCount(), 1);
  Run(2);
  EXPECT_EQ(ui->flyingCashParent->childCount(), 0);
}

}  // namespace
}  // namespace gametest
