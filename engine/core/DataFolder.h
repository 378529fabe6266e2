#pragma once
// The folder a run keeps its files in (progress, preferences), held by one
// process at a time. Open creates the folder, proves that a file can be
// created and written in it, and takes a non-blocking advisory lock on a
// lock file there; the lock is held until the object goes. A second process
// on the same folder is refused instead of overwriting the first one's saves.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  enum class Failure { None, Unusable, Held };

  struct Opened {
    std::unique_ptr<DataFolder> folder;  // null on failure
    Failure failure = Failure::None;
    std::string reason;  // why, for a message that names the folder
  };

  // `lockName` is the lock file's name inside the folder.
  static Opened Open(const std::filesystem::path& path, std::string_view lockName = ".lock");

  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  DataFolder(std::filesystem::path path, int lockFd) : path_(std::move(path)), lockFd_(lockFd) {}

  std::filesystem::path path_;
  int lockFd_ = -1;
};

}  // namespace engine
