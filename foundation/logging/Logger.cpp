/*
 * Assembles the final text of a log line around an already filled message and hands it to the
 * engine's log. Colouring wraps the bracketed text, so the tag takes the colour too.
 */
#include "foundation/logging/Logger.h"

#include "foundation/logging/ThreadInfo.h"

std::string Logger::Bracketed(std::string_view tag, std::string_view message) {
  std::string line;
  line.reserve(tag.size() + message.size() + 3);
  line += '[';
  line += tag;
  line += "] ";
  line += message;
  return line;
}

std::string Logger::Colored(std::string_view color, std::string_view text) {
  std::string line = "<color=";
  line += color;
  line += '>';
  line += text;
  line += "</color>";
  return line;
}

std::string Logger::ThreadTagged(std::string_view message) {
  // The message goes in as an argument, so braces in it are not filled again.
  return TarsinExtra::TextFormat::Format("[Thread {0} ({1})] {2}", TarsinExtra::ThreadInfo::CurrentId(),
                                         TarsinExtra::ThreadInfo::CurrentName(), message);
}

void Logger::Write(engine::LogLevel level, const engine::Object* context, std::string_view line) {
  engine::Debug::Write(level, line, context);
}
