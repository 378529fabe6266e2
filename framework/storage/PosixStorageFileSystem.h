#pragma once
// The storages' file operations on a POSIX system: open, write, fsync,
// rename and unlink, with the reason of a failure taken from errno.
//
// Nothing here waits on a file or follows a link in the data folder: reads
// open with O_NONBLOCK and O_NOFOLLOW and take only a regular file, a new
// file is made with O_CREAT | O_EXCL | O_NOFOLLOW after the name is
// unlinked, and rename and unlink act on names, never on what a link names.

#include "framework/storage/StorageFileSystem.h"

class PosixStorageFileSystem final : public StorageFileSystem {
 public:
  bool Exists(const std::filesystem::path& path) override;
  FileResult ReadAll(const std::filesystem::path& path, std::size_t limit, std::vector<std::uint8_t>& bytes) override;
  FileResult Create(const std::filesystem::path& path, std::unique_ptr<WritableFile>& file) override;
  FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  FileResult Remove(const std::filesystem::path& path) override;
  FileResult SyncDirectory(const std::filesystem::path& folder) override;
};
