/*
 * Turns the arguments into one of three results: filled options, a request for help, or the first
 * error met. One pass from left to right fills an Options; after it CheckCombination refuses
 * options that contradict each other, and ApplyDefaults sets the values that depend on what was or
 * was not given. The framesGiven and levelsGiven flags carry that difference, since a typed value
 * can equal the default. Numbers go through ReadCount, whose messages name the option and the
 * allowed range.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "game/bot/BotLimits.h"

namespace {

std::string Quoted(std::string_view text) { return '\'' + std::string(text) + '\''; }

// A whole decimal number in [min, max], or the reason it is not one.
template <class T>
std::optional<std::string> ReadCount(std::string_view option, std::string_view text, T min, T max, T& out) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  const std::string named = std::string(option) + " " + Quoted(text);
  // Has to come before the next check: front() on an empty view is undefined.
  if (text.empty()) return std::string(option) + " needs a whole number from " + range;
  // from_chars takes no minus sign for an unsigned type, so without this -5 would be reported as
  // not a whole number.
  if (text.front() == '-') return named + " is negative: give a whole number from " + range;
  // 64 bits hold more than T does, so 4294967296 for a seed still parses and is refused as too
  // large.
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // On overflow from_chars still moves end past the last digit, so a very long run of digits goes
  // on to the next check, while 12x stops at the x and is refused here.
  if (end != text.data() + text.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
    return named + " is not a whole number: give one from " + range;
  if (ec == std::errc::result_out_of_range || value > static_cast<std::uint64_t>(max))
    return named + " is too large: give a whole number from " + range;
  // min must not be negative, as the cast would make it huge; the callers pass 0 or 1.
  if (value < static_cast<std::uint64_t>(min)) return named + " is too small: give a whole number from " + range;
  // Written on success only, so a refused text leaves the caller's value as it was.
  out = static_cast<T>(value);
  return std::nullopt;
}

std::optional<std::string> CheckCombination(const Options& options) {
  if (!options.screenshot.empty() && options.headless) return "--screenshot needs the window; leave out --headless";
  // Tests levelsGiven, not levels, because levels is 1 even when nothing was typed.
  if (options.levelsGiven && !options.bot) return "--levels is how many levels the bot plays; add --bot";
  if (options.bot && !options.texmesh.empty()) return "--bot plays the game; leave out --texmesh";
  return std::nullopt;
}

void ApplyDefaults(Options& options) {
  if (!options.screenshot.empty() && !options.framesGiven) options.frames = 30;
  // A bot ends the run itself, or fails at its own frame limits.
  if (options.bot && !options.framesGiven) options.frames = BotLimits::FrameCeiling(options.levels);
  if (options.dataPath.empty()) options.dataPath = DefaultDataPath();
}

}  // namespace

// A repeated option overwrites its earlier value. --help returns at once, unless an argument
// before it was already refused.
CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // Takes the next argument and moves i past it, so call it at most once per option. An empty
    // argument counts as missing.
    auto path = [&]() -> std::optional<std::filesystem::path> {
      if (!hasValue || args[i + 1].empty()) return std::nullopt;
      return std::filesystem::path(args[++i]);
    };
    if (arg == "--help" || arg == "-h") return HelpRequested{};
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--bot") {
      options.bot = true;
    } else if (arg == "--frames") {
      if (!hasValue) return CommandLineError{"--frames needs a number of frames, 0 or more"};
      if (auto error = ReadCount("--frames", args[++i], 0, std::numeric_limits<int>::max(), options.frames))
        return CommandLineError{*error};
      options.framesGiven = true;
    } else if (arg == "--levels") {
      if (!hasValue) return CommandLineError{"--levels needs a number of levels, 1 or more"};
      if (auto error = ReadCount("--levels", args[++i], 1, BotLimits::kMaxLevels, options.levels))
        return CommandLineError{*error};
      options.levelsGiven = true;
    } else if (arg == "--seed") {
      if (!hasValue) return CommandLineError{"--seed needs a whole number"};
      // ReadCount needs a plain number to write to, while options.seed is optional and stays empty
      // when no seed is given.
      std::uint32_t seed = 0;
      if (auto error = ReadCount("--seed", args[++i], std::uint32_t{0}, std::numeric_limits<std::uint32_t>::max(), seed))
        return CommandLineError{*error};
      options.seed = seed;
    } else if (arg == "--data") {
      auto folder = path();
      if (!folder) return CommandLineError{"--data needs a folder"};
      options.dataPath = *folder;
    } else if (arg == "--screenshot") {
      auto file = path();
      if (!file) return CommandLineError{"--screenshot needs a file name"};
      options.screenshot = *file;
    } else if (arg == "--texmesh") {
      auto file = path();
      if (!file) return CommandLineError{"--texmesh needs a picture file"};
      options.texmesh = *file;
    } else {
      return CommandLineError{"unknown option " + Quoted(arg) + " (--help lists the options)"};
    }
  }
  if (auto error = CheckCombination(options)) return CommandLineError{*error};
  ApplyDefaults(options);
  return options;
}

std::string UsageText() {
  // The upper limit for --levels is put in from the constant the parser checks against, so the two
  // cannot drift apart.
  return std::string("usage: woodpiece [--headless] [--frames N] [--seed N] [--data DIR] [--screenshot FILE] [--texmesh FILE.png]\n"
         "                 [--bot [--levels N]]\n"
         "  --headless         run without a window\n"
         "  --frames N         frames to run (headless default 300; the window runs until closed)\n"
         "  --seed N           random seed, 0 to 4294967295\n"
         "  --data DIR         folder for saved progress and preferences\n"
         "                     (default $XDG_DATA_HOME/woodpiece or ~/.local/share/woodpiece)\n"
         "  --screenshot FILE  run the frames in the window (default 30), write the last as PNG, exit\n"
         "  --texmesh FILE.png open the texture-to-mesh test scene on a picture (red carved, green inside),\n"
         "                     at most 2048 x 2048 pixels\n"
         "  --bot              a bot plays the game from the launcher through its screens and buttons, as a\n"
         "                     player would, printing a line per level sold; its choices follow --seed.\n"
         "                     It exits 1 on an error line, a stuck screen or a level over its frame limit\n"
         "  --levels N         with --bot: the levels to play, 1 to ") +
         std::to_string(BotLimits::kMaxLevels) +
         " (default 1); the run ends after them\n";
}

// A variable that is set but empty is treated as unset and the next choice is tried.
std::filesystem::path DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "woodpiece";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "woodpiece";
  return std::filesystem::current_path() / "woodpiece-data";
}
