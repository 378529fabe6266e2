/*
 * Fetches a picture for the ad imitations in the background and hands it out as a texture.
 * Download starts the fetch on a worker and leaves the Executor to poll for its end, after which
 * Save writes the file and records its path in the preferences. Current reads that preference, so
 * it also finds a picture saved in an earlier run.
 */
#include "services/ads/editor/Flickr.h"

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "foundation/text/TextFormat.h"
#include "framework/executors/Executor.h"
#include "services/ads/editor/EditorMediationSettings.h"

namespace {

std::unique_ptr<engine::Texture2D> cached;
Flickr::Fetcher fetcher;
std::filesystem::path imageFolder;
bool saidNoAddress = false;

void DownloadError(const std::string& what) {
  engine::Debug::LogError(TarsinExtra::TextFormat::Format("Error download {0}", what));
}

}  // namespace

std::filesystem::path Flickr::ImagePath() {
  if (!imageFolder.empty()) return imageFolder / ImageFileName;
  std::error_code error;
  // The overload with an error code reports a missing temporary folder without throwing.
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return (error ? std::filesystem::path(".") : folder) / ImageFileName;
}

void Flickr::SetImageFolder(std::filesystem::path folder) { imageFolder = std::move(folder); }

void Flickr::SetFetcher(Fetcher replacement) { fetcher = std::move(replacement); }

void Flickr::ResetForTests() {
  cached.reset();
  fetcher = nullptr;
  imageFolder.clear();
  saidNoAddress = false;
}

void Flickr::Download(std::string_view tags) {
  const std::string& format = EditorMediationSettings::Instance().imageAddress;
  if (format.empty()) {
    if (!saidNoAddress) engine::Debug::Log("Flickr: no image address is set; no picture is downloaded");
    saidNoAddress = true;
    return;
  }
  Executor* executor = Executor::Instance();
  if (!executor) {
    DownloadError("no Executor to run the download on");
    return;
  }
  const std::string address = TarsinExtra::TextFormat::Format(format, std::string(tags));
  // The fetcher and the address are settled here and copied into the task, so the worker reads
  // neither the settings nor the shared `fetcher`.
  Fetcher fetch = fetcher ? fetcher : Fetcher(&SimpleHttp::Get);
  // The future of std::async waits for its fetch when the last copy goes,
  // so a download never outlives whoever dropped it.
  auto result = std::make_shared<std::future<SimpleHttpResponse>>(std::async(std::launch::async, fetch, address));
  // A zero wait asks whether the worker is done without blocking. Both lambdas share the future
  // through the pointer, as a std::future cannot be copied. Save runs from the Executor because it
  // uses the engine's log and preferences.
  executor->WaitUntil([result]() { return result->wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                      [result]() { Save(result->get()); });
}

void Flickr::Save(const SimpleHttpResponse& response) {
  if (!response.ok()) {
    DownloadError(response.error);
    return;
  }
  const std::filesystem::path path = ImagePath();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(response.body.data(), static_cast<std::streamsize>(response.body.size()));
  // A file that could not be opened fails this test too, and the preference keeps its former path.
  if (!file) {
    DownloadError("cannot write " + path.string());
    return;
  }
  engine::Debug::Log(TarsinExtra::TextFormat::Format("Save image to {0}", path.string()));
  engine::PlayerPrefs::SetString(RecentKey, path.string());
}

engine::Texture2D* Flickr::Current() {
  // Once loaded, the texture stays until ResetForTests; a picture saved later does not replace it.
  if (cached) return cached.get();
  const std::string path = engine::PlayerPrefs::GetString(RecentKey);
  if (path.empty()) return nullptr;
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  auto texture = std::make_unique<engine::Texture2D>(2, 2);
  std::string error;
  // A picture that fails to load is not cached, so the next call reads the file again.
  if (!texture->TryLoadImage(bytes, error)) {
    engine::Debug::LogWarning("Flickr: " + path + ": " + error);
    return nullptr;
  }
  cached = std::move(texture);
  return cached.get();
}
