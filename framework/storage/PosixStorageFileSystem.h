#pragma once
// The storages' file operations on a POSIX system: open, write, fsync,
// rename and unlink, with the reason of a failure taken from errno.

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
