/*
 * Keeps a running message that one call restarts and others extend or log.
 */
#include "foundation/logging/Logify.h"

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

using TarsinExtra::FormatArg;
using TarsinExtra::TextFormat;

void Logify::Clear(const FormatArg& data) { msg = TextFormat::Format(clearFormat, data); }

// An empty msg is not special: the result then starts with the separator.
void Logify::Append(const FormatArg& data) { msg = TextFormat::Format("{0}{1}{2}", msg, separator, data); }

void Logify::Out(const FormatArg& data) {
  Append(data);
  engine::Debug::Log(msg);
}

void Logify::Log(const FormatArg& data) { engine::Debug::Log(TextFormat::Format("{0}", data)); }
