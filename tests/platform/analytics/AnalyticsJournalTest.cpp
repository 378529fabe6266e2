/*
 * Checks that AnalyticsJournal appends one JSON object per line to a file, and that it copes with
 * awkward text, racing threads and places it cannot write to. The fixture points the application's
 * data path at a fresh temporary folder, so a journal built without a path writes there. Tests
 * append through the journal and read the file back with ReadJsonLines, whose count of bad lines
 * reveals torn or unescaped records.
 */
#include "platform/analytics/AnalyticsJournal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "tests/platform/analytics/AnalyticsTestFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using analyticstest::Keys;
using analyticstest::ReadJsonLines;
using analyticstest::TempFolder;
using platform::AnalyticsJournal;
using Json = nlohmann::ordered_json;

class AnalyticsJournalTest : public testsupport::EngineTest {
 protected:
  // The folder member already exists when this body runs. The path has to be set before a test
  // builds its journal or appends to it.
  AnalyticsJournalTest() { engine::Application::State().persistentDataPath = folder.path(); }

  // Counts the error lines that contain the text, so errors about other matters do not disturb the
  // result.
  std::size_t ErrorsNaming(std::string_view text) const {
    std::size_t count = 0;
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) {
      if (line.find(text) != std::string::npos) ++count;
    }
    return count;
  }

  TempFolder folder;
};

TEST_F(AnalyticsJournalTest, WritesOneParsableLinePerEventInTheDataFolder) {
  AnalyticsJournal journal;
  const double before =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  Json params = Json::object();
  params["zeta"] = "last letter";
  params["alpha"] = 2.5;
  // Quotes and a line break have to be escaped. A raw line break would split the record in two,
  // and the reader would count bad lines.
  params["quote"] = "say \"hi\"\nnext line";
  ASSERT_TRUE(journal.Append("mobile", "level_start", params));
  ASSERT_TRUE(journal.Append("game", "no params", nullptr));

  EXPECT_EQ(journal.Path(), folder.path() / "analytics.jsonl");
  int bad = 0;
  const std::vector<Json> lines = ReadJsonLines(folder.path() / "analytics.jsonl", &bad);
  EXPECT_EQ(bad, 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Keys(lines[0]), (std::vector<std::string>{"ts", "sdk", "event", "params"}));
  // The time stamp is in seconds since the epoch; the one second of slack absorbs rounding and
  // small clock adjustments.
  EXPECT_GE(lines[0]["ts"].get<double>(), before - 1.0);
  EXPECT_EQ(lines[0]["sdk"], "mobile");
  EXPECT_EQ(lines[0]["event"], "level_start");
  // The parameters keep the order they were given in, not sorted.
  EXPECT_EQ(Keys(lines[0]["params"]), (std::vector<std::string>{"zeta", "alpha", "quote"}));
  EXPECT_EQ(lines[0]["params"]["quote"], "say \"hi\"\nnext line");
  // Null parameters are written as an empty object, so readers find params on each line.
  EXPECT_EQ(lines[1]["params"], Json::object());
}

// The first journal is gone before the second opens the same file. Two lines in order show that
// opening does not truncate.
TEST_F(AnalyticsJournalTest, AppendsToWhatEarlierRunsWrote) {
  {
    AnalyticsJournal first;
    ASSERT_TRUE(first.Append("mobile", "one", nullptr));
  }
  AnalyticsJournal second;
  ASSERT_TRUE(second.Append("mobile", "two", nullptr));
  const std::vector<Json> lines = ReadJsonLines(folder.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "one");
  EXPECT_EQ(lines[1]["event"], "two");
}

TEST_F(AnalyticsJournalTest, InvalidUtf8IsReplacedNotThrown) {
  AnalyticsJournal journal;
  Json params = Json::object();
  // The byte 0xff cannot occur in UTF-8, nor can the 0xfe in the event name below. By default
  // nlohmann's dump throws on such text, so both the name and the parameters need the replacing
  // behaviour.
  params["name"] = std::string("bad \xff byte");
  ASSERT_TRUE(journal.Append("mobile", std::string("ev\xfe"), params));
  int bad = 0;
  EXPECT_EQ(ReadJsonLines(journal.Path(), &bad).size(), 1u);
  EXPECT_EQ(bad, 0);
}

TEST_F(AnalyticsJournalTest, LinesFromRacingThreadsStayWhole) {
  AnalyticsJournal journal;
  constexpr int kThreads = 4;
  constexpr int kEach = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&journal, t] {
      for (int i = 0; i < kEach; ++i) {
        Json params = Json::object();
        params["thread"] = t;
        params["index"] = i;
        // Long runs of one letter per thread make a record mixed from two threads more likely to
        // show up.
        params["padding"] = std::string(200, static_cast<char>('a' + t));
        journal.Append("mobile", "race", params);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  int bad = 0;
  const std::vector<Json> lines = ReadJsonLines(journal.Path(), &bad);
  EXPECT_EQ(bad, 0);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach));
  // Each thread's lines arrive in its own order.
  std::vector<int> next(kThreads, 0);
  for (const Json& line : lines) {
    const int t = line["params"]["thread"].get<int>();
    // Threads may interleave freely, but each one's indices must count 0, 1, 2 and so on. A lost,
    // repeated or reordered line breaks the count for its thread.
    EXPECT_EQ(line["params"]["index"].get<int>(), next[t]++);
  }
}

TEST_F(AnalyticsJournalTest, AnUnwritableFolderLogsOneErrorAndTheGameGoesOn) {
  // A regular file where the folder should be: no user can create the journal there.
  const std::filesystem::path blocker = folder.path() / "not-a-folder";
  // The temporary stream closes at the end of this statement, so the file is in place before the
  // journal tries its path.
  std::ofstream(blocker) << "x";
  AnalyticsJournal journal(blocker / "analytics.jsonl");

  for (int i = 0; i < 3; ++i) EXPECT_FALSE(journal.Append("mobile", "lost", nullptr));
  // Three failed appends give one error, so a lasting fault does not flood the log, while each
  // call still returns false.
  EXPECT_EQ(ErrorsNaming((blocker / "analytics.jsonl").string()), 1u);

  // Once the folder exists the journal writes again, and a later failure is reported anew.
  std::filesystem::remove(blocker);
  std::filesystem::create_directories(blocker);
  EXPECT_TRUE(journal.Append("mobile", "kept", nullptr));
  const std::vector<Json> lines = ReadJsonLines(blocker / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "kept");
}

TEST_F(AnalyticsJournalTest, WithoutADataFolderNothingIsWrittenToTheWorkingDirectory) {
  engine::Application::State().persistentDataPath.clear();
  const std::filesystem::path stray = std::filesystem::current_path() / "analytics.jsonl";
  // A file of that name may already be lying in the working directory, so the test compares before
  // and after instead of demanding that there is none.
  const bool existedBefore = std::filesystem::exists(stray);
  AnalyticsJournal journal;
  EXPECT_FALSE(journal.Append("mobile", "nowhere", nullptr));
  EXPECT_FALSE(journal.Append("mobile", "nowhere", nullptr));
  EXPECT_EQ(ErrorsNaming("analytics.jsonl"), 1u);
  EXPECT_EQ(std::filesystem::exists(stray), existedBefore);
}

}  // namespace
