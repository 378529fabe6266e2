/*
 * Builds a log line from a text and an optional prefix, then sends it to the caller's action or,
 * without one, to the engine's log.
 */
#include "foundation/logging/SuperLog.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace TarsinExtra {
namespace {

void AppendHexByte(std::string& out, float channel) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  // Clamping first keeps the value within 0 to 255, so two digits suffice. A channel of 0.5 gives
  // 127.5, which rounds to 128 and prints as 80.
  const int value = engine::Mathf::RoundToInt(engine::Mathf::Clamp01(channel) * 255.0f);
  out += kDigits[(value >> 4) & 0xF];
  out += kDigits[value & 0xF];
}

}  // namespace

std::string SuperLog::HexColor(const engine::Color& color) {
  std::string text = "#";
  AppendHexByte(text, color.r);
  AppendHexByte(text, color.g);
  AppendHexByte(text, color.b);
  return text;
}

void SuperLog::Log(std::string_view s, const engine::Object* context, std::string_view prefix,
                   std::optional<engine::Color> prefixColor, const LogAction& logAction) {
  std::string text;
  if (!prefix.empty()) {
    if (prefixColor) {
      text = "<color=" + HexColor(*prefixColor) + ">";
      text += prefix;
      text += ": </color>";
    } else {
      text = prefix;
    }
  }
  text += s;
  if (logAction) {
    logAction(text, context);
  } else {
    engine::Debug::Log(text, context);
  }
}

}  // namespace TarsinExtra
