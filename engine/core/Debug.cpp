#include "engine/core/Debug.h"

#include <algorithm>
#include <atomic>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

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
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto made = spdlog::stderr_color_mt("woodpiece");
    made->set_pattern("%^%L%$ %H:%M:%S.%e %v");
    return made;
  }();
  return logger;
}

void Debug::SetConsoleEnabled(bool enabled) { consoleEnabled = enabled; }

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
  // The text is passed as an argument, never as a format: log lines carry outside text.
  if (contextName.empty()) {
    Logger()->log(ToSpd(level), "{}", message);
  } else {
    Logger()->log(ToSpd(level), "{}  (on {})", message, contextName);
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
