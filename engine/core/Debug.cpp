#include "engine/core/Debug.h"

#include <algorithm>
#include <atomic>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/ConsoleText.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

struct Captures {
  std::mutex mutex;
  std::vector<LogCapture*> live;
};

Captures& CaptureList() {
  static Captures captures;
  return captures;
}

std::atomic<bool> consoleEnabled{true};

// Made on first use. Log lines come from worker threads too: each takes its
// own reference under the lock, so a rename never pulls a logger from
// under a line being written.
struct Console {
  std::mutex mutex;
  std::string name = "engine";
  std::shared_ptr<spdlog::logger> logger;
};

Console& TheConsole() {
  static Console console;
  return console;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Info: break;
  }
  return spdlog::level::info;
}

}  // namespace

std::shared_ptr<spdlog::logger> Debug::Logger() {
  Console& console = TheConsole();
  std::lock_guard lock(console.mutex);
  if (!console.logger) {
    // Kept out of spdlog's registry of names, so a rename cannot clash there.
    console.logger =
        std::make_shared<spdlog::logger>(console.name, std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    console.logger->set_pattern("%^%L%$ %H:%M:%S.%e %v");
  }
  return console.logger;
}

void Debug::SetLoggerName(std::string_view name) {
  Console& console = TheConsole();
  std::lock_guard lock(console.mutex);
  console.name = std::string(name);
  if (!console.logger) return;
  const std::shared_ptr<spdlog::logger> old = console.logger;
  console.logger = std::make_shared<spdlog::logger>(console.name, old->sinks().begin(), old->sinks().end());
  console.logger->set_level(old->level());
  console.logger->flush_on(old->flush_level());
}

void Debug::SetConsoleEnabled(bool enabled) { consoleEnabled = enabled; }

bool Debug::ConsoleEnabled() { return consoleEnabled; }

void Debug::Log(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Debug::LogError(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Debug::Write(LogLevel level, std::string_view message, const Object* context) {
  const std::string contextName = context ? context->name() : std::string();
  {
    Captures& captures = CaptureList();
    std::lock_guard lock(captures.mutex);
    for (LogCapture* capture : captures.live) capture->Record(level, message, contextName);
  }
  if (!consoleEnabled) return;
  // The text is passed as an argument, never as a format: log lines carry
  // outside text. The captures above keep it as logged; the terminal gets
  // it without markup and with bad bytes escaped (a name is no markup).
  if (contextName.empty()) {
    Logger()->log(ToSpd(level), "{}", ConsoleText(message));
  } else {
    Logger()->log(ToSpd(level), "{}  (on {})", ConsoleText(message), EscapeInvalidUtf8(contextName));
  }
}

LogCapture::LogCapture() {
  Captures& captures = CaptureList();
  std::lock_guard lock(captures.mutex);
  captures.live.push_back(this);
}

LogCapture::~LogCapture() {
  Captures& captures = CaptureList();
  std::lock_guard lock(captures.mutex);
  std::erase(captures.live, this);
}

void LogCapture::Record(LogLevel level, std::string_view text, std::string_view context) {
  std::lock_guard lock(mutex_);
  entries_.push_back({level, std::string(text), std::string(context)});
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const Entry& e : entries_)
    if (e.level == level) texts.push_back(e.text);
  return texts;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.level == level && e.text.find(text) != std::string::npos;
  });
}

std::size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
