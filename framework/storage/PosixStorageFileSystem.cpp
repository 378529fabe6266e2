#include "framework/storage/PosixStorageFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

FileResult Failure(std::string_view what, const std::filesystem::path& path) {
  const int code = errno;
  return FileResult::Fail(std::string(what) + " " + path.string() + ": " + std::strerror(code));
}

// Retries calls that a signal interrupted.
template <class Call>
auto Retry(Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

class PosixFile final : public StorageFileSystem::WritableFile {
 public:
  PosixFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  FileResult Write(std::span<const std::uint8_t> bytes) override {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t written = Retry([&] { return ::write(fd_, bytes.data() + done, bytes.size() - done); });
      if (written < 0) return Failure("cannot write", path_);
      done += static_cast<std::size_t>(written);
    }
    return FileResult::Ok();
  }
  FileResult Sync() override {
    if (Retry([&] { return ::fsync(fd_); }) != 0) return Failure("cannot sync", path_);
    return FileResult::Ok();
  }
  FileResult Close() override {
    const int fd = fd_;
    fd_ = -1;
    // close is not retried: on Linux the descriptor is gone even when it fails.
    if (fd >= 0 && ::close(fd) != 0) return Failure("cannot close", path_);
    return FileResult::Ok();
  }

 private:
  int fd_;
  std::filesystem::path path_;
};

// Fails unless the open descriptor is a regular file.
FileResult RequireRegular(int fd, const std::filesystem::path& path) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return Failure("cannot inspect", path);
  if (!S_ISREG(info.st_mode)) return FileResult::Fail(path.string() + " is not a regular file");
  return FileResult::Ok();
}

}  // namespace

StorageFileSystem& StorageFileSystem::Default() {
  static PosixStorageFileSystem files;
  return files;
}

bool PosixStorageFileSystem::Exists(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Reads never wait on the file (a FIFO or a device would block the load for
// ever) and never follow a link out of the data folder: only a regular file
// under the name itself is read.
FileResult PosixStorageFileSystem::ReadAll(const std::filesystem::path& path, std::size_t limit,
                                           std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const int fd = Retry([&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC); });
  if (fd < 0) {
    if (errno == ELOOP) return FileResult::Fail(path.string() + " is a symbolic link, which is not followed");
    return Failure("cannot open", path);
  }
  FileResult result = RequireRegular(fd, path);
  std::uint8_t buffer[1 << 14];
  while (result) {
    const ssize_t got = Retry([&] { return ::read(fd, buffer, sizeof buffer); });
    if (got < 0) {
      result = Failure("cannot read", path);
      break;
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > limit) {
      result = FileResult::Fail(path.string() + " is larger than " + std::to_string(limit) + " bytes");
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  if (!result) bytes.clear();
  return result;
}

// Whatever stands under the name (a stale file, a link planted there, a
// FIFO) is removed, and the file is made anew: exclusively, so that nothing
// put there in between is opened, and without following a link.
FileResult PosixStorageFileSystem::Create(const std::filesystem::path& path, std::unique_ptr<WritableFile>& file) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failure("cannot replace", path);
  const int fd = Retry([&] {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  });
  if (fd < 0) return Failure("cannot create", path);
  file = std::make_unique<PosixFile>(fd, path);
  return FileResult::Ok();
}

FileResult PosixStorageFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  // rename(2) moves and replaces names, never what a link points to.
  if (::rename(from.c_str(), to.c_str()) != 0) return Failure("cannot move " + from.string() + " to", to);
  return FileResult::Ok();
}

FileResult PosixStorageFileSystem::Remove(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failure("cannot delete", path);
  return FileResult::Ok();
}

FileResult PosixStorageFileSystem::SyncDirectory(const std::filesystem::path& folder) {
  const int fd = Retry([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC); });
  if (fd < 0) return Failure("cannot open the folder", folder);
  FileResult result = FileResult::Ok();
  if (Retry([&] { return ::fsync(fd); }) != 0) result = Failure("cannot sync the folder", folder);
  ::close(fd);
  return result;
}
