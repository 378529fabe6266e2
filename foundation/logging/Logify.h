#pragma once
// A scene component that builds a message from values handed to it by scene
// events and logs it. clearFormat is the component's own authored format;
// the values are always arguments, never formats.

#include <string>

#include "engine/core/Behaviour.h"
#include "foundation/text/FormatArg.h"

class Logify : public engine::Behaviour {
 public:
  std::string clearFormat = "{0}";
  std::string separator = "\n";
  std::string msg;

  // msg = clearFormat filled with data.
  void Clear(const TarsinExtra::FormatArg& data);
  // msg = msg + separator + data.
  void Append(const TarsinExtra::FormatArg& data);
  // Append, then log msg.
  void Out(const TarsinExtra::FormatArg& data);
  // Logs data alone.
  void Log(const TarsinExtra::FormatArg& data);
};
