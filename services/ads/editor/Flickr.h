#pragma once
// The picture source of the editor ad imitations: Download(tags) fetches one
// picture with those tags from the address in EditorMediationSettings
// ("{0}" replaced by the tags) on a worker thread, and the main thread, on
// the Executor, saves it to the file "Flickr-Image" in the image folder (the
// system's temporary folder unless one is set) and records its path in the
// preference "Flickr-Recent". Current() is the picture of that path, loaded
// once and cached. Without an address nothing is fetched (said once in the
// log).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/ads/editor/SimpleHttp.h"

namespace engine {
class Texture2D;
}

class Flickr {
 public:
  static constexpr const char* RecentKey = "Flickr-Recent";
  static constexpr const char* ImageFileName = "Flickr-Image";

  // Runs on a worker thread; it must not touch the engine.
  using Fetcher = std::function<SimpleHttpResponse(const std::string& address)>;

  static void Download(std::string_view tags);
  static engine::Texture2D* Current();
  // Where a downloaded picture is saved: ImageFileName in the image folder.
  static std::filesystem::path ImagePath();
  // Empty: the system's temporary folder (the working folder when there is
  // none). A picture saved already stays where it is.
  static void SetImageFolder(std::filesystem::path folder);

  // Tests: a fetcher in place of HTTP (empty: HTTP again).
  static void SetFetcher(Fetcher fetcher);
  // The cache, the fetcher, the image folder and the no-address note cleared.
  static void ResetForTests();

 private:
  static void Save(const SimpleHttpResponse& response);
};
