#pragma once
// A fresh folder under the system's temporary folder, named prefix-XXXXXX,
// removed with everything in it when the object goes; path() is empty when
// it could not be made.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace testsupport {

class TempFolder {
 public:
  explicit TempFolder(std::string_view prefix = "woodpiece") {
    std::string pattern = (std::filesystem::temp_directory_path() / std::string(prefix)).string();
    pattern.append("-XXXXXX");
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes bytes to path() / relative, creating the folders on the way.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
