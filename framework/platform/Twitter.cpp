/*
 * Hands a message and an image path, copied into owned strings, to the native chooser.
 */
#include "framework/platform/Twitter.h"

#include <string>

#include "framework/platform/NativeCall.h"

void Twitter::Tweet(int /*service*/, std::string_view message, std::string_view imagePath, float /*x*/, float /*y*/) {
  NativeCall::Run(platform::NativeClasses::Twitter, "chooser", {std::string(message), std::string(imagePath)});
}
