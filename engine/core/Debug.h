#pragma once
// The engine's log: three levels, each line optionally naming a scene object.
// Lines go to spdlog (the console) and to every live LogCapture, so tests can
// assert exactly what a player's log would show. Captures get the text as
// logged, rich-text markup included; the console gets it as a terminal
// shows it (ConsoleText.h: no markup, bytes that are not UTF-8 escaped).

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog { class logger; }

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

class Debug {
 public:
  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  // The spdlog logger behind the console output (for sinks and levels).
  static std::shared_ptr<spdlog::logger> Logger();
  // Names that logger (the application's name; "engine" until then). The
  // sinks, their pattern and the level stay; lines show no name.
  static void SetLoggerName(std::string_view name);
  // Silences or restores the console; captures still see every line.
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();
};

// Records every line written while it lives. Thread-safe.
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
    std::string context;  // the context object's name, empty when none
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Entry> Entries() const;
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view text) const;  // a line holding text
  std::size_t Count(LogLevel level) const;
  void Clear();

 private:
  friend class Debug;
  void Record(LogLevel level, std::string_view text, std::string_view context);

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace engine
