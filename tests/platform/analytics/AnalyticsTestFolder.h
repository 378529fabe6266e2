#pragma once
// A fresh folder under the system's temporary folder, removed afterwards.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

namespace analyticstest {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("woodpiece-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every line of file parsed as JSON; a line that does not parse fails the caller's check.
inline std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file, int* badLines = nullptr) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file);
  std::string text;
  int bad = 0;
  while (std::getline(in, text)) {
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(text, nullptr, false);
    if (line.is_discarded()) {
      ++bad;
    } else {
      lines.push_back(std::move(line));
    }
  }
  if (badLines) *badLines = bad;
  return lines;
}

// The keys of a JSON object in their written order.
inline std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace analyticstest
