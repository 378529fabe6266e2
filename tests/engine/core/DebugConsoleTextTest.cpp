// How a log line reaches the terminal: the colour tags rich-text views read
// are dropped (everything else in angle brackets stays), bytes that are not
// UTF-8 show as \xNN; captures keep the line as it was logged.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include "engine/core/ConsoleText.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace {

using engine::ConsoleText;

// One line as logged and as the terminal should show it; the label is printed when a case fails.
struct Case {
  const char* what;
  std::string logged;
  std::string shown;
};

// An opening colour tag is dropped only if its value parses, and a close only if it ends a dropped
// opening. In "nested runs" both closes find their opening, which leaves "xyz"; after
// "<color=nope>" the close has no dropped partner, so both stay in the text.
TEST(ConsoleTextTest, DropsTheColourTagsRichTextReadsAndKeepsOtherBrackets) {
  const std::vector<Case> cases = {
      {"plain text", "woodpiece: ran 20 frames", "woodpiece: ran 20 frames"},
      {"a named colour", "<color=green>Mediation.Show</color>: unit-1", "Mediation.Show: unit-1"},
      {"nested runs", "<color=#00FF00>x<color=red>y</color>z</color>", "xyz"},
      {"a run left open", "<color=#11223380>open", "open"},
      {"tags in any case, a quoted value", "<COLOR='Red'>a</Color>b", "ab"},
      {"tags around multi-byte text", "<color=#FF0000>Gold \xE9\x87\x91</color>", "Gold \xE9\x87\x91"},
      {"other tags stay", "<b>bold</b> <size=30>big</size>", "<b>bold</b> <size=30>big</size>"},
      {"a colour that does not parse stays, and so does its close",
       "<color=nope>x</color>", "<color=nope>x</color>"},
      {"a close with nothing open stays", "a </color> b", "a </color> b"},
      {"comparisons and a tag cut short", "1 < 2 > 0 <color=red", "1 < 2 > 0 <color=red"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConsoleText(c.logged), c.shown) << c.what;
}

// Escaping goes byte by byte, and reading picks up again at the first byte that can start a
// sequence: F0 9F 98 C3 A9 gives three escapes, then C3 A9 passes as one character. Some literals
// are split, as in "a\x80" "b", because a hex escape takes in every hex digit that follows and
// would swallow the b.
TEST(ConsoleTextTest, EscapesEveryByteThatIsNotWellFormedUtf8) {
  const std::vector<Case> cases = {
      {"valid text of every length",
       "caf\xC3\xA9 \xE2\x82\xAC" "5 \xF0\x9F\x98\x80 \xE9\x87\x91\xE5\xB8\x81",
       "caf\xC3\xA9 \xE2\x82\xAC" "5 \xF0\x9F\x98\x80 \xE9\x87\x91\xE5\xB8\x81"},
      {"the edges of the valid ranges",
       "\xC2\x80 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF",
       "\xC2\x80 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF"},
      {"a lone continuation byte", "a\x80" "b", "a\\x80b"},
      {"a sequence cut short by the end", "euro \xE2\x82", "euro \\xE2\\x82"},
      {"a sequence cut short by ASCII", "\xE2\x82" "A", "\\xE2\\x82A"},
      {"a sequence cut short by another sequence", "\xF0\x9F\x98\xC3\xA9", "\\xF0\\x9F\\x98\xC3\xA9"},
      {"overlong encodings of '/'", "\xC0\xAF \xE0\x80\xAF \xF0\x80\x80\xAF",
       "\\xC0\\xAF \\xE0\\x80\\xAF \\xF0\\x80\\x80\\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"past U+10FFFF, and bytes that never occur", "\xF4\x90\x80\x80 \xF5 \xFF",
       "\\xF4\\x90\\x80\\x80 \\xF5 \\xFF"},
      {"a bad byte inside a tag keeps the tag", "<color=\xFF>x", "<color=\\xFF>x"},
      {"a bad byte in a coloured run", "<color=red>file \xFE.png</color>", "file \\xFE.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConsoleText(c.logged), c.shown) << c.what;
}

// Points the console at a string for the test's life and switches it on
// (tests keep it off); puts the sinks and the switch back afterwards.
class ConsoleTap {
 public:
  ConsoleTap() : logger_(engine::Debug::Logger()), sinks_(logger_->sinks()), wasOn_(engine::Debug::ConsoleEnabled()) {
    // The sink keeps a reference to out_, not a copy, so it must be off the logger before out_ is
    // destroyed.
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out_);
    // Prints the message alone, without time or level, so that the test can compare the whole
    // output.
    sink->set_pattern("%v");
    logger_->sinks() = {sink};
    engine::Debug::SetConsoleEnabled(true);
  }
  // The body runs before the members are destroyed, so the logger has let go of the sink by the
  // time out_ goes.
  ~ConsoleTap() {
    engine::Debug::SetConsoleEnabled(wasOn_);
    logger_->sinks() = sinks_;
  }
  ConsoleTap(const ConsoleTap&) = delete;
  ConsoleTap& operator=(const ConsoleTap&) = delete;

  std::string text() const { return out_.str(); }

 private:
  std::ostringstream out_;
  // Must stay declared above sinks_: members are initialised in this order, and sinks_ is copied
  // from the logger.
  std::shared_ptr<spdlog::logger> logger_;
  std::vector<spdlog::sink_ptr> sinks_;
  bool wasOn_;
};

TEST(DebugConsoleTest, TheTerminalShowsPlainTextWhileCapturesKeepTheLineAsLogged) {
  engine::LogCapture capture;
  // C3 A9 is a valid two-byte character and must pass; FF can never occur in UTF-8 and must be
  // escaped.
  const std::string logged = "<color=red>Load</color>: no file caf\xC3\xA9\xFF.png";
  const engine::Object named("<b>Crate \xC0</b>");
  {
    // The capture is already listening when the tap swaps the sinks, so one warning reaches both
    // and the two forms can be compared.
    ConsoleTap tap;
    engine::Debug::LogWarning(logged, &named);
    // A name is no markup: only its bad byte is escaped.
    EXPECT_EQ(tap.text(), "Load: no file caf\xC3\xA9\\xFF.png  (on <b>Crate \\xC0</b>)\n");
  }
  const std::vector<engine::LogCapture::Entry> entries = capture.Entries();
  // Stops the test here if the count is off, as entries[0] would not exist in an empty list.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, logged);
  EXPECT_EQ(entries[0].context, "<b>Crate \xC0</b>");
}

}  // namespace
