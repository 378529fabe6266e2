#pragma once
// Tagged lines over the engine log: "[tag] message", the coloured
// "<color=green>[tag] message</color>" and the thread-tagged
// "[Thread 3 (name)] message".
//
// The message is filled from its format first and the tag and colour are
// added around it afterwards, so a brace in a tag is plain text. A format
// that does not match its arguments never throws: the formatter warns and
// the line is logged with the format text as it stands.
//
// The forms with a type argument take the tag from TarsinExtra::TypeName<T>()
// (foundation/logging/TypeName.h): Logger::Log<Vantle::Settings>("ready").

#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "foundation/logging/TypeName.h"
#include "foundation/text/TextFormat.h"

namespace engine {
class Object;
}

class Logger {
 public:
  // The colour of ColorLog's explicit form, e.g. ColorName{"red"}. A type of
  // its own: a bare text there would be taken for the tag of the short form.
  struct ColorName {
    std::string_view value;
  };

  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void Log(std::string_view tag, std::string_view format, const Args&... args) {
    Write(engine::LogLevel::Info, nullptr, Bracketed(tag, Fill(format, args...)));
  }
  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void Log(const engine::Object* context, std::string_view tag, std::string_view format, const Args&... args) {
    Write(engine::LogLevel::Info, context, Bracketed(tag, Fill(format, args...)));
  }
  template <TarsinExtra::NamedType T, class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void Log(std::string_view format, const Args&... args) {
    Log(TarsinExtra::TypeName<T>(), format, args...);
  }
  template <TarsinExtra::NamedType T, class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void Log(const engine::Object* context, std::string_view format, const Args&... args) {
    Log(context, TarsinExtra::TypeName<T>(), format, args...);
  }

  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void ColorLog(ColorName color, std::string_view tag, std::string_view format, const Args&... args) {
    Write(engine::LogLevel::Info, nullptr, Colored(color.value, Bracketed(tag, Fill(format, args...))));
  }
  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void ColorLog(std::string_view tag, std::string_view format, const Args&... args) {
    ColorLog(ColorName{"green"}, tag, format, args...);
  }
  template <TarsinExtra::NamedType T, class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void ColorLog(std::string_view format, const Args&... args) {
    ColorLog(ColorName{"green"}, TarsinExtra::TypeName<T>(), format, args...);
  }

  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void Error(std::string_view tag, std::string_view format, const Args&... args) {
    Write(engine::LogLevel::Error, nullptr, Bracketed(tag, Fill(format, args...)));
  }
  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void Error(const engine::Object* context, std::string_view tag, std::string_view format, const Args&... args) {
    Write(engine::LogLevel::Error, context, Bracketed(tag, Fill(format, args...)));
  }
  template <TarsinExtra::NamedType T, class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void Error(std::string_view format, const Args&... args) {
    Error(TarsinExtra::TypeName<T>(), format, args...);
  }
  template <TarsinExtra::NamedType T, class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void Error(const engine::Object* context, std::string_view format, const Args&... args) {
    Error(context, TarsinExtra::TypeName<T>(), format, args...);
  }

  // "[Thread {id} ({name})] message": the calling thread's id and name
  // (TarsinExtra::ThreadInfo; the name is empty until the thread sets one).
  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void ThreadLog(std::string_view format, const Args&... args) {
    Write(engine::LogLevel::Info, nullptr, ThreadTagged(Fill(format, args...)));
  }

 private:
  template <class... Args>
  static std::string Fill(std::string_view format, const Args&... args) {
    return TarsinExtra::TextFormat::Format(format, args...);
  }
  static std::string Bracketed(std::string_view tag, std::string_view message);
  static std::string Colored(std::string_view color, std::string_view text);
  static std::string ThreadTagged(std::string_view message);
  static void Write(engine::LogLevel level, const engine::Object* context, std::string_view line);
};
