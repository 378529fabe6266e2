#pragma once
// One log line with an optional prefix, coloured with the console's
// rich-text tag: "<color=#RRGGBB>Prefix: </color>text". Without a colour the
// prefix goes straight in front of the text, with no separator. The text is
// plain: it is never read as a format.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class Object;
}

namespace TarsinExtra {

class SuperLog {
 public:
  using LogAction = std::function<void(std::string_view text, const engine::Object* context)>;

  // logAction defaults to the engine's information log.
  static void Log(std::string_view s, const engine::Object* context = nullptr, std::string_view prefix = {},
                  std::optional<engine::Color> prefixColor = std::nullopt, const LogAction& logAction = {});

  // "#RRGGBB": each channel round-half-even(clamp01(c) * 255) in upper-case hex.
  static std::string HexColor(const engine::Color& color);
};

}  // namespace TarsinExtra
