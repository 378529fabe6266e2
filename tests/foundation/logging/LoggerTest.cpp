// The shapes of tagged, coloured, thread-tagged and prefixed log lines, and
// the lines that must stay literal or survive a broken format.

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/SuperLog.h"
#include "foundation/logging/ThreadInfo.h"

namespace shop {
// Log<shop::Store> takes its tag from this member. The value starts with "Vantle." while the C++
// namespace is shop, so a tag built from the C++ name would fail the expected lines below.
struct Store {
  static constexpr const char* FullTypeName = "Vantle.Store";
  struct Receipt {
    // The "+" joins the nested type to its outer type. It is part of the string itself, and the
    // logger is expected to print it unchanged.
    static constexpr const char* FullTypeName = "Vantle.Store+Receipt";
  };
};
struct Till {};  // named from outside, by specialisation
}  // namespace shop

// A type without a FullTypeName member gets its tag here. The specialisation has to come before
// the first Logger call on shop::Till, because the language forbids specialising a template after
// it was implicitly instantiated for that type.
template <>
struct TarsinExtra::TypeNameOf<shop::Till> {
  static constexpr std::string_view value = "Vantle.Till";
};

namespace {

using engine::LogLevel;

// One call and the single entry it must produce. The text is the whole line including tag and
// colour markup, and context is the name of the context object, empty when none was passed.
struct LineCase {
  std::string name;
  std::function<void()> write;
  LogLevel level;
  std::string text;
  std::string context;
};

// The scene object that some lines name as their context.
const engine::Object* Shop() {
  // Being a function-local static, the object is built on first use and keeps one address, so
  // tests can compare context pointers as well as names.
  static const engine::Object shop("ShopPanel");
  return &shop;
}

TEST(LoggerTest, WritesOneLineOfEachShape) {
  // The expected texts also pin the value formatting: true prints as "True", and 1.15 under "0.#"
  // gives 1.2. The nearest double to 1.15 lies slightly below it, so rounding the exact binary
  // value would give 1.1 instead.
  const std::vector<LineCase> cases = {
      {"tagged", [] { Logger::Log("Ads", "shown {0}", 3); }, LogLevel::Info, "[Ads] shown 3", ""},
      {"tagged with context", [] { Logger::Log(Shop(), "Ads", "shown"); }, LogLevel::Info, "[Ads] shown",
       "ShopPanel"},
      {"type tag", [] { Logger::Log<shop::Store>("ready {0}", true); }, LogLevel::Info, "[Vantle.Store] ready True",
       ""},
      {"nested type tag", [] { Logger::Log<shop::Store::Receipt>("printed"); }, LogLevel::Info,
       "[Vantle.Store+Receipt] printed", ""},
      {"specialised type tag", [] { Logger::Log<shop::Till>("open"); }, LogLevel::Info, "[Vantle.Till] open", ""},
      {"type tag with context", [] { Logger::Log<shop::Store>(Shop(), "{0} items", 2); }, LogLevel::Info,
       "[Vantle.Store] 2 items", "ShopPanel"},
      {"coloured", [] { Logger::ColorLog("Store", "ready"); }, LogLevel::Info, "<color=green>[Store] ready</color>",
       ""},
      {"explicit colour",
       [] { Logger::ColorLog(Logger::ColorName{"red"}, "Store", "{0} left", 0); },
       LogLevel::Info, "<color=red>[Store] 0 left</color>", ""},
      {"coloured type tag", [] { Logger::ColorLog<shop::Store>("{0:0.#}", 1.15); }, LogLevel::Info,
       "<color=green>[Vantle.Store] 1.2</color>", ""},
      {"error", [] { Logger::Error("Sound", "No audio clip!!!"); }, LogLevel::Error, "[Sound] No audio clip!!!", ""},
      {"error with context", [] { Logger::Error(Shop(), "Sound", "{0}", "missing"); }, LogLevel::Error,
       "[Sound] missing", "ShopPanel"},
      {"error type tag", [] { Logger::Error<shop::Store>("Frame already shown"); }, LogLevel::Error,
       "[Vantle.Store] Frame already shown", ""},
      {"error type tag with context", [] { Logger::Error<shop::Till>(Shop(), "closed"); }, LogLevel::Error,
       "[Vantle.Till] closed", "ShopPanel"},
  };
  for (const LineCase& c : cases) {
    // A fresh capture for each case keeps the count below at one; a capture shared by the loop
    // would gather the lines of earlier cases.
    engine::LogCapture log;
    c.write();
    const std::vector<engine::LogCapture::Entry> entries = log.Entries();
    // This has to be an ASSERT, since entries[0] is read next and would be out of range if nothing
    // was logged. It also ends the whole test, so later cases do not run after it fails.
    ASSERT_EQ(entries.size(), 1u) << c.name;
    EXPECT_EQ(entries[0].level, c.level) << c.name;
    EXPECT_EQ(entries[0].text, c.text) << c.name;
    EXPECT_EQ(entries[0].context, c.context) << c.name;
  }
}

TEST(LoggerTest, BracesInTagsAndArgumentsStayLiteral) {
  engine::LogCapture log;
  // Only the message may act as a format. If the tag were joined to it before formatting, this
  // line would come out as "[5] value 5".
  Logger::Log("{0}", "value {0}", 5);
  Logger::ColorLog(Logger::ColorName{"{1}"}, "a}b", "{0}", "{x}");
  // An unclosed "{" in the tag must do no harm even when the call passes no arguments.
  Logger::Error("{", "plain");
  EXPECT_EQ(log.Texts(LogLevel::Info),
            (std::vector<std::string>{"[{0}] value 5", "<color={1}>[a}b] {x}</color>"}));
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"[{] plain"});
  // A format failure leaves a warning, so a count of zero shows that these lines were really
  // formatted and did not just fall back to raw text.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(LoggerTest, MismatchedFormatIsLoggedRawWithoutThrowing) {
  engine::LogCapture log;
  // One argument fills only index 0, so {1} has nothing to refer to. The tag is still added, and
  // only the message part stays unformatted.
  EXPECT_NO_THROW(Logger::Log("Ads", "shown {1}", 3));
  EXPECT_NO_THROW(Logger::Error<shop::Store>("broken {0"));
  EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"[Ads] shown {1}"});
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"[Vantle.Store] broken {0"});
  // Each failure adds one warning that quotes the offending format, in call order. The search is
  // for a substring, so the rest of the warning may be reworded freely.
  const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("shown {1}"), std::string::npos);
  EXPECT_NE(warnings[1].find("broken {0"), std::string::npos);
}

TEST(LoggerTest, ThreadLogNamesTheCallingThread) {
  engine::LogCapture log;
  Logger::ThreadLog("main {0}", 1);

  // The worker writes this without a lock. Reading it below is sound only because join() comes
  // first and makes the write visible to this thread.
  int workerId = 0;
  std::thread worker([&] {
    TarsinExtra::ThreadInfo::SetCurrentName("analytics");
    workerId = TarsinExtra::ThreadInfo::CurrentId();
    Logger::ThreadLog("started {0}", "{ok}");
  });
  // Joining before the next thread starts fixes the order of the lines, which the indexes 0 to 2
  // below depend on.
  worker.join();

  // This thread starts after the named one has ended, so it would show up a name or an id handed
  // on from a finished thread.
  std::thread unnamed([] { Logger::ThreadLog("anonymous"); });
  unnamed.join();

  const std::vector<std::string> lines = log.Texts(LogLevel::Info);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(TarsinExtra::ThreadInfo::CurrentId(), 1);
  EXPECT_EQ(lines[0], "[Thread 1 ()] main 1");
  EXPECT_NE(workerId, 1);
  EXPECT_EQ(lines[1], "[Thread " + std::to_string(workerId) + " (analytics)] started {ok}");
  EXPECT_NE(lines[2].find(" ()] anonymous"), std::string::npos) << lines[2];
  // The trailing space ends the number: without it, a worker id of 2 would also match "[Thread
  // 20".
  EXPECT_EQ(lines[2].find("[Thread " + std::to_string(workerId) + " "), std::string::npos) << lines[2];
  EXPECT_TRUE(TarsinExtra::ThreadInfo::CurrentName().empty());  // the worker's name stayed on the worker
}

TEST(SuperLogTest, PrefixShapes) {
  const engine::Color grey(0.5f, 0.5f, 0.5f);
  struct Case {
    std::string name;
    std::string prefix;
    std::optional<engine::Color> color;
    std::string text;
  };
  // With a colour, the prefix gains ": " inside the tag; without one it is joined directly to the
  // text. An empty prefix drops the colour markup altogether. Grey is 0.5 * 255 = 127.5, which
  // rounds to the even 128, hex 80.
  const std::vector<Case> cases = {
      {"coloured prefix", "Stopwatch", grey, "<color=#808080>Stopwatch: </color>took 5 ms"},
      {"plain prefix", "Stopwatch", std::nullopt, "Stopwatchtook 5 ms"},
      {"empty prefix with colour", "", grey, "took 5 ms"},
      {"no prefix", "", std::nullopt, "took 5 ms"},
      {"braces are plain", "{0}", std::nullopt, "{0}took 5 ms"},
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    TarsinExtra::SuperLog::Log("took 5 ms", Shop(), c.prefix, c.color);
    const std::vector<engine::LogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u) << c.name;
    EXPECT_EQ(entries[0].level, LogLevel::Info) << c.name;
    EXPECT_EQ(entries[0].text, c.text) << c.name;
    EXPECT_EQ(entries[0].context, "ShopPanel") << c.name;
  }
}

TEST(SuperLogTest, LogActionReceivesTheTextInsteadOfTheEngineLog) {
  engine::LogCapture log;
  std::string received;
  // Starts as null so that the comparison with Shop() can succeed only if the action really ran
  // and was given the context.
  const engine::Object* receivedContext = nullptr;
  TarsinExtra::SuperLog::Log("There can only be one", Shop(), "GAME", engine::Color(1, 0, 0),
                             [&](std::string_view text, const engine::Object* context) {
                               // Copies the characters into an owned string, since a string_view
                               // may not outlive the call that passed it.
                               received = text;
                               receivedContext = context;
                             });
  EXPECT_EQ(received, "<color=#FF0000>GAME: </color>There can only be one");
  EXPECT_EQ(receivedContext, Shop());
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(SuperLogTest, HexChannelsClampAndRoundHalvesToEven) {
  struct Case {
    engine::Color color;
    std::string hex;
  };
  // In the last row NaN becomes 00, 0.002 * 255 = 0.51 rounds up to 1, and 0.998 * 255 = 254.49
  // rounds down to 254, hex FE.
  const std::vector<Case> cases = {
      {{0.5f, 0.5f, 0.5f}, "#808080"},
      {{1, 0, 0}, "#FF0000"},
      {{-1, 2, 0.25f}, "#00FF40"},  // out of range clamps; 63.75 rounds to 64
      // Exactly x.5 after scaling: 2.5 -> 2, 126.5 -> 126, 254.5 -> 254.
      {{2.5f / 255.0f, 126.5f / 255.0f, 254.5f / 255.0f}, "#027EFE"},
      {{std::numeric_limits<float>::quiet_NaN(), 0.002f, 0.998f}, "#0001FE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TarsinExtra::SuperLog::HexColor(c.color), c.hex);
  }
}

}  // namespace
