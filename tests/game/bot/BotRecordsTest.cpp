// The whole-game bot's records: the tape and its failure report, the two
// clocks of failure, and the lines it prints.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/bot/BotLines.h"
#include "game/bot/BotOwned.h"
#include "game/bot/BotTape.h"
#include "game/bot/BotWatch.h"

namespace {

using TarsinExtra::NumberCulture;

// Popup is not a parameter and keeps its default, which the report prints as a dash.
BotTapeEntry Entry(int frame, std::string screen, std::string stage = "-", double gold = 0, double shown = 0) {
  BotTapeEntry entry;
  entry.frame = frame;
  entry.screen = std::move(screen);
  entry.stage = std::move(stage);
  entry.gold = gold;
  entry.shownCash = shown;
  return entry;
}

TEST(BotTapeTest, KeepsOneEntryPerChangeOfWhatIsSeen) {
  BotTape tape;
  // Record returns whether a new entry was made. The frame number takes no part in the comparison,
  // otherwise each call would add one.
  EXPECT_TRUE(tape.Record(Entry(1, "HomeUI")));
  EXPECT_FALSE(tape.Record(Entry(2, "HomeUI")));  // only the frame moved on
  EXPECT_TRUE(tape.Record(Entry(3, "GameUI", "Carve")));
  EXPECT_TRUE(tape.Record(Entry(9, "GameUI", "Cut")));
  EXPECT_TRUE(tape.Record(Entry(10, "GameUI", "Cut", 0, 5)));  // the shown cash alone counts
  EXPECT_TRUE(tape.Record(Entry(11, "GameUI", "Cut", 5, 5)));  // and gold alone
  ASSERT_EQ(tape.entries().size(), 5u);
  EXPECT_EQ(tape.entries()[0].frame, 1);  // the first frame of a sight is kept, not the last
  EXPECT_EQ(tape.entries()[1].stage, "Carve");
}

TEST(BotTapeTest, TheReportHoldsTheLastFiftyEntriesOldestFirst) {
  BotTape tape;
  // The gold rises with i, so no two neighbours look alike and all 120 are recorded.
  for (int i = 0; i < 120; ++i) tape.Record(Entry(i, "GameUI", "Paint", i));
  EXPECT_EQ(tape.recorded(), 120u);
  const std::vector<std::string> report = tape.Report();
  ASSERT_EQ(report.size(), BotTape::kReportLength);
  // 120 - 50 = 70 is the oldest frame still reported, while recorded() goes on counting the
  // entries that fell out of the report.
  EXPECT_EQ(report.front(), "frame 70 | screen GameUI | popup - | stage Paint | gold 70 | shown 0");
  EXPECT_EQ(report.back(), "frame 119 | screen GameUI | popup - | stage Paint | gold 119 | shown 0");
}

TEST(BotTapeTest, ALineNamesEveryColumnWithGroupedNumbers) {
  BotTapeEntry entry = Entry(21502, "GameWonUI/Sold", "-", 1234567, 1234000);
  entry.popup = "RewardedAd";
  EXPECT_EQ(BotTape::Line(entry),
            "frame 21,502 | screen GameWonUI/Sold | popup RewardedAd | stage - | gold 1,234,567 | shown 1,234,000");
}

TEST(BotWatchTest, AScreenThatDoesNotMoveOnForTwoThousandFramesIsStuck) {
  BotWatch watch;
  watch.Observe(0, 7);
  for (int frame = 1; frame < BotWatch::kStuckFrames; ++frame) {
    watch.Observe(frame, 7);
    ASSERT_FALSE(watch.Check(frame)) << frame;
  }
  // Observing the same mark again does not restart the clock. The limit is inclusive: one frame
  // earlier passed in the loop, and exactly kStuckFrames without a change fails.
  watch.Observe(BotWatch::kStuckFrames, 7);
  EXPECT_EQ(watch.Check(BotWatch::kStuckFrames), BotWatch::Failure::Stuck);
  EXPECT_EQ(watch.FramesSinceProgress(BotWatch::kStuckFrames), BotWatch::kStuckFrames);
}

TEST(BotWatchTest, AnyChangeOfTheMarkIsProgress) {
  BotWatch watch;
  watch.Observe(0, 1);
  watch.Observe(1500, 2);  // one change, late
  watch.Observe(3000, 2);
  // Counted from the change at 1500, not from the latest Observe: 1500 frames so far, and the full
  // 2000 at frame 3500.
  EXPECT_FALSE(watch.Check(3000));
  EXPECT_EQ(watch.Check(3500), BotWatch::Failure::Stuck);
  // Going back to an earlier sight is a change too.
  watch.Observe(3400, 1);
  // The same frame that was stuck a moment ago passes now, 100 frames after the new change, so
  // Check keeps no verdict between calls.
  EXPECT_FALSE(watch.Check(3500));
}

TEST(BotWatchTest, ALevelOverTwentyThousandFramesFailsEvenWhileItMovesOn) {
  BotWatch watch;
  watch.LevelStarted(100);
  for (int frame = 100; frame <= 100 + BotWatch::kLevelFrames; ++frame) {
    // The mark is the frame number, so there is progress on each frame and the stuck clock cannot
    // be what fails.
    watch.Observe(frame, static_cast<std::uint64_t>(frame));
    ASSERT_FALSE(watch.Check(frame)) << frame;
  }
  // This limit is exclusive, unlike the stuck one: a level of exactly kLevelFrames passed in the
  // loop, and one frame more fails.
  const int over = 101 + BotWatch::kLevelFrames;
  watch.Observe(over, 1);
  EXPECT_EQ(watch.Check(over), BotWatch::Failure::LevelTooLong);
  EXPECT_EQ(watch.LevelFrames(over), BotWatch::kLevelFrames + 1);
}

TEST(BotWatchTest, TheLevelClockRestartsWithEachLevel) {
  // Small limits: 50 frames without progress, 100 frames for a level.
  BotWatch watch(50, 100);
  EXPECT_EQ(watch.LevelFrames(500), 0);  // no level yet: the launcher has no limit but the stuck one
  watch.LevelStarted(0);
  watch.Observe(90, 1);
  watch.LevelStarted(90);  // the next level
  watch.Observe(150, 2);
  // Counted from frame 0 the level would be 150 frames long and over its limit; the restart at 90
  // makes it 60.
  EXPECT_FALSE(watch.Check(150));
  EXPECT_EQ(watch.LevelFrames(150), 60);
  // An overrun names the level before the stuck screen it also is.
  watch.LevelStarted(150);
  // 260 - 150 = 110 frames, both since the level started and since the last progress, so both
  // limits are broken and the order of the checks decides the answer.
  EXPECT_EQ(watch.Check(260), BotWatch::Failure::LevelTooLong);
}

TEST(BotLinesTest, LevelLinesSayWhatWasSoldHowAndForHowMuch) {
  // Plain rows (no strings in the table) so that GCC 12 at -O3 sees no
  // temporaries it warns about as maybe uninitialised.
  struct Case {
    int level;
    const char* product;
    bool special;
    int client;
    bool bestOffer;
    double price;
    bool doubled;
    double gold;
    int frames;
    const char* line;
  };
  // The marks leave the price alone: a doubled sale of 146 is printed as $146 (x2), not as 292.
  // Each row is compared as a whole line, so spacing and punctuation count.
  const Case cases[] = {
      {7, "Vase", true, 2, false, 146, true, 1234, 1502,
       "level 7: Vase (special) sold to client 2 for $146 (x2), gold 1,234, 1,502 frames"},
      {1, "Heart", false, 1, false, 52, false, 52, 988, "level 1: Heart sold to client 1 for $52, gold 52, 988 frames"},
      {12, "Star", false, 3, true, 219, false, 1000000, 20000,
       "level 12: Star sold to client 3 for $219 (best offer), gold 1,000,000, 20,000 frames"},
      // Prices are shown as gold keeps them: whole, halves to even.
      {3, "Fish", false, 2, false, 64.5, false, 64, 1, "level 3: Fish sold to client 2 for $64, gold 64, 1 frames"},
      {4, "Fish", false, 2, false, 65.5, false, 66, 1, "level 4: Fish sold to client 2 for $66, gold 66, 1 frames"},
  };
  for (const Case& c : cases) {
    BotLines::Sale sale;
    sale.level = c.level;
    sale.product = c.product;
    sale.special = c.special;
    sale.client = c.client;
    sale.bestOffer = c.bestOffer;
    sale.price = c.price;
    sale.doubled = c.doubled;
    sale.gold = c.gold;
    sale.frames = c.frames;
    EXPECT_EQ(BotLines::LevelLine(sale), c.line);
  }
}

TEST(BotLinesTest, LevelLinesAddWhatWasBoughtAfterTheGold) {
  struct Case {
    const char* tools[2];
    const char* packs[2];
    // The level reached by the upgrade, not the number of steps.
    int workshop;  // 0: no upgrade
    const char* line;
  };
  // Tools come first, then packs, then the workshop, each item with its own kind in front but
  // "bought" just once. With nothing bought the whole part disappears, comma included.
  const Case cases[] = {
      {{"Saw 3", nullptr}, {"Sunset", nullptr}, 4,
       "level 9: Trophy (special) sold to client 1 for $125 (x2), gold 828, bought tool Saw 3, pack Sunset, "
       "workshop 4, 1,821 frames"},
      {{"Grinder", "Roller"}, {nullptr, nullptr}, 0,
       "level 9: Trophy (special) sold to client 1 for $125 (x2), gold 828, bought tool Grinder, tool Roller, "
       "1,821 frames"},
      {{nullptr, nullptr}, {"Pastel", "Forest"}, 12,
       "level 9: Trophy (special) sold to client 1 for $125 (x2), gold 828, bought pack Pastel, pack Forest, "
       "workshop 12, 1,821 frames"},
      {{nullptr, nullptr}, {nullptr, nullptr}, 0,
       "level 9: Trophy (special) sold to client 1 for $125 (x2), gold 828, 1,821 frames"},
  };
  for (const Case& c : cases) {
    BotLines::Sale sale;
    sale.level = 9;
    sale.product = "Trophy";
    sale.special = true;
    sale.client = 1;
    sale.price = 125;
    sale.doubled = true;
    sale.gold = 828;
    sale.frames = 1821;
    for (const char* tool : c.tools)
      if (tool) sale.bought.tools.emplace_back(tool);
    for (const char* pack : c.packs)
      if (pack) sale.bought.packs.emplace_back(pack);
    // Left unset for 0, so the row tests the default that Bought gives a level without an upgrade.
    if (c.workshop > 0) sale.bought.workshop = c.workshop;
    EXPECT_EQ(BotLines::LevelLine(sale), c.line);
  }
}

TEST(BotLinesTest, OwnedAndPurchaseLinesCountWhatTheFolderHolds) {
  // Pairs of owned and total, in the order tools, packs, workshop.
  BotLines::Owned owned{4, 9, 2, 6, 3, 12};
  EXPECT_EQ(BotLines::OwnedLine(owned), "bot: owns tools 4 of 9, packs 2 of 6, workshop 3 of 12");
  BotLines::Bought bought;
  bought.tools.emplace_back("Grinder");
  EXPECT_EQ(BotLines::PurchaseLine(bought, 1234, owned),
            "bot: bought tool Grinder, gold 1,234, now owns tools 4 of 9, packs 2 of 6, workshop 3 of 12");
}

TEST(BotLinesTest, ToolNamesComeFromTheirModelsElseTheirIdentifiers) {
  // The name is what follows the last slash of the model path. When that is empty, as in "Paint/",
  // the identifier serves: its part before the first underscore is dropped, other underscores
  // become spaces and the first letter is raised, so "cut_jig_saw" gives "Jig saw". An identifier
  // without an underscore is used whole.
  EXPECT_EQ(BotLines::ToolName("Carve/Grinder", "carve_grinder"), "Grinder");
  EXPECT_EQ(BotLines::ToolName("Pen", "carve_pen"), "Pen");
  EXPECT_EQ(BotLines::ToolName("", "cut_jig_saw"), "Jig saw");
  EXPECT_EQ(BotLines::ToolName("", "roller"), "Roller");
  EXPECT_EQ(BotLines::ToolName("Paint/", "paint_brush"), "Brush");
}

BotOwned::Item Item(const char* key, const char* name, double cost, bool owned) {
  return BotOwned::Item{key, name, cost, owned};
}

TEST(BotOwnedTest, APurchaseIsWhatIsOwnedNowAndWasNotBefore) {
  // The two closing numbers are the workshop's level and its maximum. The snapshots differ in one
  // tool, one pack and two workshop levels.
  const BotOwned before({Item("", "Pen", 250, true), Item("k_grinder", "Grinder", 250, false),
                         Item("k_roller", "Roller", 250, false)},
                        {Item("", "Classic", 0, true), Item("k_sunset", "Sunset", 1100, false)}, 2, 12);
  const BotOwned after({Item("", "Pen", 250, true), Item("k_grinder", "Grinder", 250, false),
                        Item("k_roller", "Roller", 250, true)},
                       {Item("", "Classic", 0, true), Item("k_sunset", "Sunset", 1100, true)}, 4, 12);
  EXPECT_EQ(after.Since(before).Text(), "tool Roller, pack Sunset, workshop 4");
  // 250 for the roller and 1100 for the sunset pack.
  EXPECT_EQ(after.CostSince(before), 1350);  // upgrades are free
  EXPECT_TRUE(before.Since(before).empty());
  EXPECT_TRUE(before.Since(after).empty());  // nothing is bought by losing it
  // Two of three tools, two of two packs, workshop 4 of 12; Counts looks at one snapshot and needs
  // no earlier one.
  EXPECT_EQ(after.Counts(), (BotLines::Owned{2, 3, 2, 2, 4, 12}));
}

TEST(BotOwnedTest, CataloguesAndAWorkshopThatComeWithTheGameAreNoPurchase) {
  // A snapshot from before anything was loaded. Items it does not list at all are not taken for
  // bought when they first appear as owned, and the workshop's jump to 5 is ignored likewise;
  // otherwise loading a saved game would read as a shopping trip.
  const BotOwned none;
  const BotOwned loaded({Item("", "Pen", 250, true), Item("k_grinder", "Grinder", 250, true)},
                        {Item("", "Classic", 0, true)}, 5, 12);
  EXPECT_TRUE(loaded.Since(none).empty());
  EXPECT_EQ(loaded.CostSince(none), 0);
}

TEST(BotLinesTest, StartAndEndLinesGroupGoldInTheShownLanguage) {
  EXPECT_EQ(BotLines::StartLine(1, 0), "bot: start at level 1, gold 0");
  EXPECT_EQ(BotLines::StartLine(1234, 1234567), "bot: start at level 1,234, gold 1,234,567");
  EXPECT_EQ(BotLines::EndLine(5, 1502), "bot: 5 levels, gold 1,502");
  // The grouping sign follows the culture passed in, a dot for German, and appears from four
  // digits on.
  EXPECT_EQ(BotLines::Whole(1234567, NumberCulture::ForLocale("de")), "1.234.567");
  EXPECT_EQ(BotLines::Whole(999, NumberCulture::ForLocale("de")), "999");
  // A half goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
  EXPECT_EQ(BotLines::Whole(2.5, NumberCulture::Invariant()), "2");
  EXPECT_EQ(BotLines::Whole(3.5, NumberCulture::Invariant()), "4");
}

TEST(BotLinesTest, ProductNamesComeFromTheirIdentifiers) {
  // The prefix is dropped if present, the remaining hyphens become spaces and only the first
  // letter is raised.
  EXPECT_EQ(BotLines::ProductName("product-heart"), "Heart");
  EXPECT_EQ(BotLines::ProductName("product-paper-plane"), "Paper plane");
  EXPECT_EQ(BotLines::ProductName("vase"), "Vase");
  // Nothing is left after the prefix, so its own word serves as the name; an empty identifier
  // stays empty.
  EXPECT_EQ(BotLines::ProductName("product-"), "Product");
  EXPECT_EQ(BotLines::ProductName(""), "");
}

}  // namespace
