/*
 * Opens a path, checks through the open descriptor that it is a regular file within the caller's
 * limit, then reads it into memory. Each failure returns early with a phrase in error and no
 * bytes. The type and size come from the descriptor rather than the path, so the file examined is
 * the file read, even if the path is replaced in between.
 */
#include "engine/core/FileBytes.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string OpenError(int error) {
  switch (error) {
    case ENOENT: return "does not exist";
    case EACCES: return "cannot be read (permission denied)";
    case ENOTDIR: return "does not exist (a part of its path is not a folder)";
    default: return std::string("cannot be opened (") + std::strerror(error) + ")";
  }
}

std::string KindError(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  return "is not a regular file";
}

std::string Bytes(std::uint64_t n) { return std::to_string(n) + " bytes"; }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Two copies would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileBytes ReadFileBytes(const std::filesystem::path& path, std::uint64_t maxBytes) {
  FileBytes result;
  // Non-blocking, so opening a FIFO returns at once; it is refused below.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    result.error = OpenError(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    result.error = std::string("cannot be examined (") + std::strerror(errno) + ")";
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = KindError(info.st_mode);
    return result;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // A size equal to the limit passes: with maxBytes 10, a file of 10 bytes is read and one of 11
  // is refused before the buffer is allocated.
  if (size > maxBytes) {
    result.error = "is " + Bytes(size) + ", more than the limit of " + Bytes(maxBytes);
    return result;
  }
  result.bytes.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  // One read may return less than was asked, so got marks where the next part goes: 10 bytes
  // arriving as 6 and 4 land at offsets 0 and 6. The buffer does not grow here, so bytes appended
  // to the file meanwhile cannot exceed the limit. An empty file skips the loop and succeeds.
  while (got < result.bytes.size()) {
    const ssize_t n = ::read(fd.get(), result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.error = std::string("cannot be read (") + std::strerror(errno) + ")";
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;  // shrank while being read: keep what was there
    got += static_cast<std::size_t>(n);
  }
  result.bytes.resize(got);
  return result;
}

}  // namespace engine
