/*
 * Claims a data folder for one process at a time. Open creates the folder, checks that it can be
 * written and takes an exclusive lock on a file in it; the returned DataFolder keeps that
 * descriptor, and so the lock, until it is destroyed. A failure returns no folder, only its kind
 * and a reason.
 */
#include "engine/core/DataFolder.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

DataFolder::Opened Refused(DataFolder::Failure failure, std::string reason) {
  return DataFolder::Opened{nullptr, failure, std::move(reason)};
}

// Writes the holder's process id, which also shows that the folder takes writes.
bool WriteOwner(int fd) {
  const std::string text = std::to_string(::getpid()) + "\n";
  // Emptied first, so a shorter id leaves no digits of a longer one behind.
  if (::ftruncate(fd, 0) != 0) return false;
  return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
}

}  // namespace

DataFolder::Opened DataFolder::Open(const std::filesystem::path& path, std::string_view lockName) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) return Refused(Failure::Unusable, "cannot create the folder: " + error.message());
  if (!std::filesystem::is_directory(path, error)) return Refused(Failure::Unusable, "it is not a folder");
  if (::access(path.c_str(), W_OK | X_OK) != 0)
    return Refused(Failure::Unusable, "the folder cannot be written: " + ErrnoText(errno));

  const std::filesystem::path lockFile = path / lockName;
  // O_CLOEXEC keeps the descriptor, and the lock with it, out of programs this process executes.
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Refused(Failure::Unusable, "cannot create a file in it: " + ErrnoText(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may change errno.
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK) return Refused(Failure::Held, "another process holds its lock file");
    return Refused(Failure::Unusable, "cannot lock '" + lockFile.string() + "': " + ErrnoText(cause));
  }
  // Written only once the lock is held, so a refused process never overwrites the holder's id.
  if (!WriteOwner(fd)) {
    const int cause = errno;
    ::close(fd);
    return Refused(Failure::Unusable, "cannot write a file in it: " + ErrnoText(cause));
  }
  return Opened{std::unique_ptr<DataFolder>(new DataFolder(path, fd)), Failure::None, {}};
}

DataFolder::~DataFolder() {
  // Closing the descriptor lets go of the lock; the file stays, empty of meaning.
  if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace engine
