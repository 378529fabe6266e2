#pragma once
// The game executable's command line: what a run does, read from its
// arguments. Parsing never exits or prints: it hands back the options, a
// request for the usage text, or an error that says what is wrong with
// which argument, and main decides what to show and how to end.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

struct Options {
  bool headless = false;
  int frames = 300;
  bool framesGiven = false;
  std::optional<std::uint32_t> seed;
  std::filesystem::path dataPath;
  std::filesystem::path screenshot;
  std::filesystem::path texmesh;
  // The bot plays the whole game for `levels` levels.
  bool bot = false;
  int levels = 1;
  bool levelsGiven = false;
};

struct HelpRequested {};

struct CommandLineError {
  std::string message;
};

using CommandLine = std::variant<Options, HelpRequested, CommandLineError>;

// The arguments after the program's name.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// The usage text, for standard output.
std::string UsageText();

// Where progress lives when --data is not given: the XDG data folder, else
// ~/.local/share, else a folder beside the working directory.
std::filesystem::path DefaultDataPath();
