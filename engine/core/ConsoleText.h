#pragma once
// A log line as the terminal shows it. Lines are logged as written, with the
// colour markup that rich-text views show (RichText.h); a terminal shows no
// colour runs, so there the tags RichText understands go and every other
// angle bracket stays. Bytes that are not UTF-8 (a file name or asset text
// from outside) would reach the terminal raw: each one shows as \xNN, and
// valid UTF-8 stays as it is.

#include <string>
#include <string_view>

namespace engine {

std::string ConsoleText(std::string_view logged);

// Only the UTF-8 step: every byte that does not belong to a well-formed
// sequence (a lone continuation byte, a sequence cut short, an overlong or
// surrogate encoding, a code point above U+10FFFF) written as \xNN.
std::string EscapeInvalidUtf8(std::string_view text);

}  // namespace engine
