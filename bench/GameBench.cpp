// The whole game as a player runs it: the built `woodpiece` executable,
// spawned headless with its bot (`woodpiece --headless --bot --levels N
// --seed 7 --data DIR`), each run on a fresh temporary data folder that is
// removed afterwards. The program reads the game's log lines from a pipe as
// they come (the game writes them to standard error; standard output goes
// to the same pipe) and times them on its own clock.
//
//   BM_StartUp     from the spawn to the bot's "bot: start at level 1" line,
//                  written when the first level stands with the home screen
//                  up (on a fresh data folder, after the consent screen
//                  where it applies). The home screen then ignores
//                  presses for 0.45 s of game time (27 frames, a few ms
//                  headless), so this is that much short of the moment it
//                  takes input. Manual time per iteration, one
//                  process each; the run then plays its one level to the
//                  end, so that a run failing later is still an error.
//                  Counters: engine_ready_ms and scene_loaded_ms, the same
//                  clock at "woodpiece: engine ready" and at the launcher
//                  scene's "woodpiece: scene '...' loaded".
//                  Target: at most 1 s.
//   BM_BotLevels   one run of 101 levels; each of the first 100 is one
//                  iteration whose manual time is the wall time from the
//                  line before (the start line for level 1) to its
//                  "level N: ... sold ..." line, written once its sale is
//                  paid and saved. The 101st level only keeps the process
//                  playing while the memory after level 100 is read (after
//                  the last level the process quits at once).
//                  Counters:
//                    level_median_ms  median wall time of a level (target:
//                                     at most 400 ms, about 1,500 frames)
//                    level_p90_ms, level_max_ms  the slow levels
//                    frames_median    median frames of a level, as the bot
//                                     counts them (a fixed 1/60 s step)
//                    us_per_frame     total wall time over total frames
//                    rss_level10_MB, rss_level100_MB  VmRSS of the process
//                                     (/proc/<pid>/status) as the lines of
//                                     levels 10 and 100 arrive
//                    growth_pct       how far the second is above the first
//                                     (target: at most 5 %)
//
// A run whose process exits with a status other than 0, logs an error line
// ("E ..."), shows no start line within 30 s or falls silent for 60 s
// reports an error, never a number.
//
// Run on a Release build (cmake -DCMAKE_BUILD_TYPE=Release) on a quiet
// machine; a repetition of BM_BotLevels takes 101 levels' time (about 40 s
// at the target):
//   build/<dir>/bench/bench_GameBench --benchmark_filter=StartUp --benchmark_repetitions=5
//   build/<dir>/bench/bench_GameBench --benchmark_filter=BotLevels --benchmark_repetitions=3
// With repetitions, read the median aggregate (add
// --benchmark_report_aggregates_only=true to see only the aggregates).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "bench/support/BenchSupport.h"

#ifndef WOODPIECE_EXECUTABLE
#error "WOODPIECE_EXECUTABLE must name the built woodpiece executable (bench/CMakeLists.txt)"
#endif

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kExecutable = WOODPIECE_EXECUTABLE;
constexpr const char* kSeed = "7";
constexpr Clock::duration kStartTimeout = 30s;
// The bot fails a level itself long before this; silence this long is a hang.
constexpr Clock::duration kSilenceTimeout = 60s;
constexpr std::string_view kStartLine = "bot: start at level ";
constexpr int kTimedLevels = 100;
constexpr int kFirstMemoryLevel = 10;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// ---- the game's log lines ------------------------------------------------------

// One line as the game's console writes it: "<level letter> HH:MM:SS.mmm
// <text>". A line of another shape (a message's second line) is all text.
struct LogLine {
  char level = ' ';
  std::string text;
  Clock::time_point arrived;

  bool IsError() const { return level == 'E' || level == 'C'; }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

LogLine ParseLine(std::string_view raw, Clock::time_point arrived) {
  LogLine line;
  line.arrived = arrived;
  // "E 12:34:56.789 " is 15 characters.
  constexpr std::string_view kShape = "L 00:00:00.000 ";
  bool shaped = raw.size() >= kShape.size();
  for (std::size_t i = 2; shaped && i < kShape.size(); ++i)
    shaped = IsDigit(kShape[i]) ? IsDigit(raw[i]) : raw[i] == kShape[i];
  if (shaped && raw[1] == ' ') {
    line.level = raw[0];
    line.text = std::string(raw.substr(kShape.size()));
  } else {
    line.text = std::string(raw);
  }
  return line;
}

// The whole number at the start of `text` ("1,502" reads 1502); nullopt
// when there is none.
std::optional<long long> ReadGrouped(std::string_view text) {
  long long value = 0;
  bool any = false;
  for (char c : text) {
    if (IsDigit(c)) {
      value = value * 10 + (c - '0');
      any = true;
    } else if (c != ',' || !any) {
      break;
    }
  }
  return any ? std::optional<long long>(value) : std::nullopt;
}

// "level 7: Vase sold to client 2 for $146, gold 1,234, 1,502 frames".
struct LevelLine {
  int number = 0;
  long long frames = 0;
};

std::optional<LevelLine> ParseLevelLine(std::string_view text) {
  constexpr std::string_view kLevel = "level ";
  constexpr std::string_view kFrames = " frames";
  if (!text.starts_with(kLevel) || !text.ends_with(kFrames)) return std::nullopt;
  const std::size_t colon = text.find(':');
  const std::size_t lastComma = text.rfind(", ");
  if (colon == std::string_view::npos || lastComma == std::string_view::npos) return std::nullopt;
  const std::optional<long long> number = ReadGrouped(text.substr(kLevel.size(), colon - kLevel.size()));
  const std::optional<long long> frames = ReadGrouped(text.substr(lastComma + 2));
  if (!number || !frames) return std::nullopt;
  return LevelLine{static_cast<int>(*number), *frames};
}

// ---- one run of the game --------------------------------------------------------

// The spawned game and the pipe its log comes through. Any fault (the spawn,
// an error line, a timeout, a bad exit) is kept in error(); the process is
// killed and reaped if it is still running when the run goes.
class GameRun {
 public:
  explicit GameRun(int levels) : levels_(levels) {}
  ~GameRun() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // Spawns the game on a fresh data folder; the time of the spawn is spawned().
  bool Start() {
    if (data_.path().empty()) return Fail("could not make a temporary data folder");
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return Fail(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    const std::string levels = std::to_string(levels_);
    const std::string data = data_.path().string();
    std::vector<std::string> args = {kExecutable, "--headless", "--bot", "--levels", levels,
                                     "--seed",    kSeed,        "--data", data};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    spawned_ = Clock::now();
    const int spawnError = posix_spawn(&pid_, kExecutable, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    fd_ = fds[0];
    if (spawnError != 0) {
      pid_ = -1;
      return Fail(std::string("could not start ") + kExecutable + ": " + std::strerror(spawnError));
    }
    return true;
  }

  // Reads lines until one whose text starts with `prefix`, before
  // `deadline`. Every line is checked on the way: an error line fails the run.
  std::optional<LogLine> WaitFor(std::string_view prefix, Clock::time_point deadline) {
    while (std::optional<LogLine> line = Next(deadline)) {
      if (line->text.starts_with(prefix)) return line;
    }
    if (error_.empty()) Fail("the game ended before a line starting \"" + std::string(prefix) + "\"");
    return std::nullopt;
  }

  // Reads the rest of the log and waits for the exit: true when the bot's
  // end line came, no error line did and the process exited with status 0.
  bool Finish() {
    const std::string endLine = "bot: " + std::to_string(levels_) + " levels";
    bool ended = false;
    Clock::time_point deadline = Clock::now() + kSilenceTimeout;
    while (std::optional<LogLine> line = Next(deadline)) {
      ended = ended || line->text.starts_with(endLine);
      deadline = Clock::now() + kSilenceTimeout;
    }
    if (!error_.empty()) return false;
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return Fail(std::string("waitpid: ") + std::strerror(errno));
    pid_ = -1;
    if (!WIFEXITED(status)) return Fail("the game was killed by signal " + std::to_string(WTERMSIG(status)));
    if (WEXITSTATUS(status) != 0) return Fail("the game exited with status " + std::to_string(WEXITSTATUS(status)));
    if (!ended) return Fail("the game exited without the line \"" + endLine + "\"");
    return true;
  }

  // The process's resident memory in MB now, from /proc/<pid>/status.
  std::optional<double> ResidentMB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (!line.starts_with("VmRSS:")) continue;
      const std::size_t digits = line.find_first_of("0123456789");
      if (digits == std::string::npos) return std::nullopt;
      return static_cast<double>(std::strtoll(line.c_str() + digits, nullptr, 10)) / 1024.0;
    }
    return std::nullopt;
  }

  Clock::time_point spawned() const { return spawned_; }
  const std::string& error() const { return error_; }
  bool Fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return false;
  }

 private:
  // The next line before `deadline`; nullopt at the end of the log, on an
  // error line or when the deadline passes (the last two set error()).
  std::optional<LogLine> Next(Clock::time_point deadline) {
    if (!error_.empty()) return std::nullopt;
    for (;;) {
      const std::size_t newline = pending_.find('\n');
      if (newline != std::string::npos) {
        LogLine line = ParseLine(std::string_view(pending_).substr(0, newline), Clock::now());
        pending_.erase(0, newline + 1);
        if (line.IsError()) {
          Fail("the game logged an error: " + line.text);
          return std::nullopt;
        }
        return line;
      }
      if (fd_ < 0) return std::nullopt;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        char silent[32];
        std::snprintf(silent, sizeof(silent), "%.1f", Seconds(Clock::now() - lastRead_));
        Fail(std::string("timed out, ") + silent + " s after the game's last output");
        return std::nullopt;
      }
      pollfd watch{fd_, POLLIN, 0};
      const int ready = poll(&watch, 1, static_cast<int>(std::min<long long>(left, 1000)));
      if (ready < 0 && errno != EINTR) {
        Fail(std::string("poll: ") + std::strerror(errno));
        return std::nullopt;
      }
      if (ready <= 0) continue;
      char buffer[4096];
      const ssize_t got = read(fd_, buffer, sizeof(buffer));
      if (got < 0) {
        if (errno == EINTR) continue;
        Fail(std::string("read: ") + std::strerror(errno));
        return std::nullopt;
      }
      if (got == 0) {
        // The end of the log: a last line without its newline still counts.
        close(fd_);
        fd_ = -1;
        if (!pending_.empty()) pending_ += '\n';
        continue;
      }
      lastRead_ = Clock::now();
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  int levels_;
  bench::TempFolder data_{"woodpiece-bench"};
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string pending_;
  std::string error_;
  Clock::time_point spawned_{};
  Clock::time_point lastRead_ = Clock::now();
};

// ---- start-up ------------------------------------------------------------------------

void BM_StartUp(benchmark::State& state) {
  double engineReady = 0;
  double sceneLoaded = 0;
  for (auto _ : state) {
    GameRun run(1);
    if (!run.Start()) {
      state.SkipWithError(run.error().c_str());
      break;
    }
    const Clock::time_point deadline = run.spawned() + kStartTimeout;
    const std::optional<LogLine> engine = run.WaitFor("woodpiece: engine ready", deadline);
    const std::optional<LogLine> scene = engine ? run.WaitFor("woodpiece: scene '", deadline) : std::nullopt;
    const std::optional<LogLine> start = scene ? run.WaitFor(kStartLine, deadline) : std::nullopt;
    if (!start) {
      state.SkipWithError(("no start line: " + run.error()).c_str());
      break;
    }
    state.SetIterationTime(Seconds(start->arrived - run.spawned()));
    engineReady += Milliseconds(engine->arrived - run.spawned());
    sceneLoaded += Milliseconds(scene->arrived - run.spawned());
    if (!run.Finish()) {
      state.SkipWithError(run.error().c_str());
      break;
    }
  }
  if (state.error_occurred()) return;
  state.counters["engine_ready_ms"] = benchmark::Counter(engineReady, benchmark::Counter::kAvgIterations);
  state.counters["scene_loaded_ms"] = benchmark::Counter(sceneLoaded, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartUp)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- whole levels and memory ---------------------------------------------------------

void BM_BotLevels(benchmark::State& state) {
  GameRun run(kTimedLevels + 1);
  if (!run.Start()) {
    state.SkipWithError(run.error().c_str());
    return;
  }
  const std::optional<LogLine> start = run.WaitFor(kStartLine, run.spawned() + kStartTimeout);
  if (!start) {
    state.SkipWithError(("no start line: " + run.error()).c_str());
    return;
  }
  if (!start->text.starts_with("bot: start at level 1,")) {
    state.SkipWithError(("a fresh data folder must start at level 1: " + start->text).c_str());
    return;
  }
  std::vector<double> levelMs;
  std::vector<double> frames;
  std::optional<double> rssFirst;
  std::optional<double> rssLast;
  Clock::time_point previous = start->arrived;
  for (auto _ : state) {
    const std::optional<LogLine> line = run.WaitFor("level ", Clock::now() + kSilenceTimeout);
    const std::optional<LevelLine> level = line ? ParseLevelLine(line->text) : std::nullopt;
    const int expected = static_cast<int>(levelMs.size()) + 1;
    if (line && (!level || level->number != expected))
      run.Fail("expected the line of level " + std::to_string(expected) + ", read: " + line->text);
    if (!line || !level || !run.error().empty()) {
      state.SkipWithError(run.error().c_str());
      break;
    }
    // Read first: the process plays on while this one is timed.
    if (level->number == kFirstMemoryLevel) rssFirst = run.ResidentMB();
    if (level->number == kTimedLevels) rssLast = run.ResidentMB();
    state.SetIterationTime(Seconds(line->arrived - previous));
    levelMs.push_back(Milliseconds(line->arrived - previous));
    frames.push_back(static_cast<double>(level->frames));
    previous = line->arrived;
  }
  if (state.error_occurred()) return;
  if (!rssFirst || !rssLast) {
    state.SkipWithError("could not read VmRSS from /proc/<pid>/status");
    return;
  }
  if (!run.Finish()) {
    state.SkipWithError(run.error().c_str());
    return;
  }
  double totalMs = 0;
  double totalFrames = 0;
  for (double ms : levelMs) totalMs += ms;
  for (double f : frames) totalFrames += f;
  state.counters["level_median_ms"] = bench::Median(levelMs);
  state.counters["level_p90_ms"] = bench::Percentile(levelMs, 0.9);
  state.counters["level_max_ms"] = bench::Percentile(levelMs, 1.0);
  state.counters["frames_median"] = bench::Median(frames);
  state.counters["us_per_frame"] = totalFrames > 0 ? totalMs * 1e3 / totalFrames : 0;
  state.counters["rss_level10_MB"] = *rssFirst;
  state.counters["rss_level100_MB"] = *rssLast;
  state.counters["growth_pct"] = (*rssLast - *rssFirst) / *rssFirst * 100.0;
}
BENCHMARK(BM_BotLevels)->Iterations(kTimedLevels)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
