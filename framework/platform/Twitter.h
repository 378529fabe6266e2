#pragma once
// Sharing a message with a picture through the native plugin's chooser
// ("com.ferrundo.vantle.twitter.Twitter").

#include <string_view>

class Twitter {
 public:
  // The service and the two numbers are not passed: the chooser picks the service.
  static void Tweet(int service, std::string_view message, std::string_view imagePath, float x, float y);
};
